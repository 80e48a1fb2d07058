/*
 * Lines up the five footer buttons in a 600 by 150 strip and passes init, update, activate and
 * deactivate on to them through the one list that buttons() returns. A button left out of that
 * list would be placed but miss these passes, and the page button, which hides itself in its
 * constructor, is shown by the init pass.
 */
#include "interface/home/Footer.h"

#include "interface/home/AboutButton.h"
#include "interface/home/PageButton.h"
#include "interface/home/ReadButton.h"
#include "interface/home/SettingsButton.h"
#include "interface/home/VerseButton.h"

namespace Home {

namespace {
// Centres of the five round tiles, left to right; the buttons stand on them.
constexpr qreal STN_X = 62, PGE_X = 181, OK_X = 300, VER_X = 419, ABT_X = 538;
constexpr qreal BTN_Y = 8;
} // namespace

Footer::Footer()
    : Node(QStringLiteral("ftr")) {
    setSize({600, 150});
    m_settingsButton = add(new SettingsButton(), QStringLiteral("btnStn"), {STN_X - 52, BTN_Y});
    m_aboutButton = add(new AboutButton(), QStringLiteral("btnAbt"), {ABT_X - 52, BTN_Y});
    m_okButton = add(new ReadButton(), QStringLiteral("btnOk"), {OK_X - 62, BTN_Y - 6});
    m_verseButton = add(new VerseButton(), QStringLiteral("btnVer"), {VER_X - 52, BTN_Y});
    // The page button's box starts at 181 - 52 = 129 and is 104 wide, so its middle falls on 181
    // again.
    m_pageButton = add(new PageButton(), QStringLiteral("btnPge"), {PGE_X - 52, BTN_Y});
}

QList<Button*> Footer::buttons() const {
    return {m_settingsButton, m_aboutButton, m_okButton, m_verseButton, m_pageButton};
}

void Footer::init() {
    for (Button* b : buttons()) {
        b->setVisible(true);
        b->init();
    }
}

void Footer::update() {
    for (Button* b : buttons())
        b->update();
}

void Footer::activate() {
    for (Button* b : buttons())
        b->activate();
}

void Footer::deactivate() {
    for (Button* b : buttons())
        b->deactivate();
}

} // namespace Home
