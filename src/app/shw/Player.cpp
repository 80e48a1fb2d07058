/*
 * Holds the seek bar and the status cover as one unit that is set up, shown and hidden together.
 */
#include "app/shw/Player.h"

#include "app/shw/Bar.h"
#include "app/shw/Cvr.h"

namespace shw {

Player::Player()
    : Node(QStringLiteral("player")) {
    setSize({600, 110});
    add(new Bar(), QStringLiteral("bar"), {90, 38});
    // Added after the bar so that it is painted on top.
    add(new Cvr(), QStringLiteral("cvr"), {30, 26});
    setVisible(false);
}

void Player::init() {
    child<Cvr>(QStringLiteral("cvr"))->init();
    child<Bar>(QStringLiteral("bar"))->init();
}

void Player::show() {
    setVisible(true);
}

void Player::hide() {
    setVisible(false);
}

} // namespace shw
