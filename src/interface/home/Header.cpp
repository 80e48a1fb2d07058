#include "interface/home/Header.h"

#include "interface/home/LanguageButton.h"
#include "interface/home/NewsButton.h"
#include "interface/home/Title.h"

namespace Home {

Header::Header()
    : Node(QStringLiteral("hdr")) {
    setSize({600, 150});
    m_ttl = add(new Title(), QStringLiteral("ttl"), {150, 18});
    m_btnLng = add(new LanguageButton(), QStringLiteral("btnLng"), {12, 12});
    m_btnNws = add(new NewsButton(), QStringLiteral("btnNws"), {488, 12});
}

void Header::init() {
    m_ttl->init();
    m_btnLng->init();
    m_btnNws->init();
}

void Header::update() {
    m_ttl->update();
    m_btnLng->update();
}

void Header::activate() {
    m_btnLng->activate();
}

void Header::deactivate() {
    m_btnLng->deactivate();
    m_btnNws->deactivate();
}

} // namespace Home
