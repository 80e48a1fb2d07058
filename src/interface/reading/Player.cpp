/*
 * Builds the player's parts inside a 600 by 110 node that starts hidden. The cover is added after
 * the bar and so lies over it. Construction leaves the downloads key without its press; init
 * switches that on after both parts are set up.
 */
#include "interface/reading/Player.h"

#include "interface/downloads/DownloadsPanel.h"
#include "interface/reading/PlayerStatus.h"
#include "interface/reading/SeekBar.h"
#include "interface/shared/PanelArt.h"
#include "interface/shell/Screen.h"
#include "platform/PressAction.h"

namespace Reading {

Player::Player(Recitation& player)
    : Node(QStringLiteral("player")) {
    setSize({600, 110});
    m_bar = add(new SeekBar(player), QStringLiteral("bar"), {90, 38});
    m_cvr = add(new PlayerStatus(), QStringLiteral("cvr"), {30, 26});
    // A small key at the bar's end opens the downloads, to keep what is listened to.
    m_downloads = add(new Node(), QStringLiteral("btnDwn"), DOWNLOADS_POS);
    m_downloads->setSize(DOWNLOADS_KEY);
    PanelArt::art(m_downloads, QStringLiteral("abt_btn.svg"), DOWNLOADS_KEY);
    PanelArt::art(m_downloads, QStringLiteral("dwn_ic.svg"), {18, 18}, QString(), {6, 6});
    m_downloadsPress = new PressAction(m_downloads, [this] {
        // Looked up at the press, since this node has no parent yet while it is constructed.
        if (Screen* screen = Screen::of(this))
            (new DownloadsPanel(screen))->open();
    });
    m_downloadsPress->setShrinkLook(true, 0.9);
    setVisible(false);
}

void Player::init() {
    m_cvr->init();
    m_bar->init();
    m_downloadsPress->activate();
}

} // namespace Reading
