/*
 * Places the title and two corner buttons and passes the screen's calls on to them.
 */
#include "interface/home/Header.h"

#include "interface/home/LanguageButton.h"
#include "interface/home/NewsButton.h"
#include "interface/home/Title.h"

namespace Home {

Header::Header()
    : Node(QStringLiteral("hdr")) {
    setSize({600, 150});
    m_ttl = add(new Title(), QStringLiteral("ttl"), {150, 18});
    m_languageButton = add(new LanguageButton(), QStringLiteral("btnLng"), {12, 12});
    m_newsButton = add(new NewsButton(), QStringLiteral("btnNws"), {488, 12});
}

void Header::init() {
    m_ttl->init();
    m_languageButton->init();
    m_newsButton->init();
}

void Header::update() {
    m_ttl->update();
    m_languageButton->update();
}

// The news button is left out on purpose of this pass: its own reveal() activates it when news is
// offered, while deactivate() covers it either way.
void Header::activate() {
    m_languageButton->activate();
}

void Header::deactivate() {
    m_languageButton->deactivate();
    m_newsButton->deactivate();
}

} // namespace Home
