/*
 * Stacks the status cover over the seek bar and shows or hides the two as one. What they display
 * is driven by PlayerView.
 */
#include "app/shw/Player.h"

#include "app/shw/Bar.h"
#include "app/shw/Cvr.h"

namespace shw {

Player::Player(AudPlayer& player)
    : Node(QStringLiteral("player")) {
    setSize({600, 110});
    m_bar = add(new Bar(player), QStringLiteral("bar"), {90, 38});
    // Added after the bar so that it lies on top of it.
    m_cvr = add(new Cvr(), QStringLiteral("cvr"), {30, 26});
    setVisible(false);
}

void Player::init() {
    m_cvr->init();
    m_bar->init();
}

void Player::show() {
    setVisible(true);
}

void Player::hide() {
    setVisible(false);
}

} // namespace shw
