#include "interface/reading/Player.h"

#include "interface/reading/PlayerStatus.h"
#include "interface/reading/SeekBar.h"

namespace Reading {

Player::Player(Recitation& player)
    : Node(QStringLiteral("player")) {
    setSize({600, 110});
    m_bar = add(new SeekBar(player), QStringLiteral("bar"), {90, 38});
    m_cvr = add(new PlayerStatus(), QStringLiteral("cvr"), {30, 26});
    setVisible(false);
}

void Player::init() {
    m_cvr->init();
    m_bar->init();
}

} // namespace Reading
