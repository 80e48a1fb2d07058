/*
 * Builds the reading screen's middle part and passes life-cycle calls on to its children. The
 * player is left out of update() and activate(), so refreshing or switching on the body does not
 * reach it.
 */
#include "interface/reading/Body.h"

#include "interface/reading/PageSelector.h"
#include "interface/reading/Player.h"
#include "interface/reading/TextBoard.h"
#include "interface/reading/WaitCover.h"

namespace Reading {

Body::Body(const Settings& settings, Recitation& player)
    : Node(QStringLiteral("bdy")) {
    setSize({600, 1000});
    m_textBoard = add(new TextBoard(), QStringLiteral("txtBrd"), TextBoard::POS);
    m_pageSelector = add(new PageSelector(), QStringLiteral("selPge"));
    m_player = add(new Player(player), QStringLiteral("player"));
    // Shares the text board's position, so the cover lies over the text.
    add(new WaitCover(settings), QStringLiteral("wait"), TextBoard::POS);
}

void Body::init() {
    m_player->init();
    m_textBoard->init();
    m_pageSelector->init();
}

void Body::update() {
    m_textBoard->update();
    m_pageSelector->update();
}

void Body::activate() {
    m_textBoard->activate();
    m_pageSelector->activate();
}

// Unlike activate(), this includes the player: switching off must reach it too.
void Body::deactivate() {
    m_player->deactivate();
    m_textBoard->deactivate();
    m_pageSelector->deactivate();
}

} // namespace Reading
