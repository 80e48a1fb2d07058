/*
 * Holds the title, language button and news button, and forwards the screen's calls to them.
 */
#include "app/hme/Hdr.h"

#include "app/hme/BtnLng.h"
#include "app/hme/BtnNws.h"
#include "app/hme/Ttl.h"

namespace hme {

Hdr::Hdr()
    : Node(QStringLiteral("hdr")) {
    setSize({600, 150});
    m_ttl = add(new Ttl(), QStringLiteral("ttl"), {150, 18});
    m_btnLng = add(new BtnLng(), QStringLiteral("btnLng"), {12, 12});
    m_btnNws = add(new BtnNws(), QStringLiteral("btnNws"), {488, 12});
}

void Hdr::init() {
    m_ttl->init();
    m_btnLng->init();
    m_btnNws->init();
}

void Hdr::update() {
    m_ttl->update();
    m_btnLng->update();
}

// The news button is left out because its own show() activates it; deactivate() below still covers
// it.
void Hdr::activate() {
    m_btnLng->activate();
}

void Hdr::deactivate() {
    m_btnLng->deactivate();
    m_btnNws->deactivate();
}

} // namespace hme
