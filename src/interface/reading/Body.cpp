#include "interface/reading/Body.h"

#include "interface/reading/PageSelector.h"
#include "interface/reading/Player.h"
#include "interface/reading/TextBoard.h"
#include "interface/reading/WaitCover.h"

namespace Reading {

Body::Body(const Settings& settings, Recitation& player)
    : Node(QStringLiteral("bdy")) {
    setSize({600, 1000});
    m_txtBrd = add(new TextBoard(), QStringLiteral("txtBrd"), TextBoard::POS);
    m_selPge = add(new PageSelector(), QStringLiteral("selPge"));
    m_player = add(new Player(player), QStringLiteral("player"));
    add(new WaitCover(settings), QStringLiteral("wait"), TextBoard::POS);
}

void Body::init() {
    m_player->init();
    m_txtBrd->init();
    m_selPge->init();
}

void Body::update() {
    m_txtBrd->update();
    m_selPge->update();
}

void Body::activate() {
    m_txtBrd->activate();
    m_selPge->activate();
}

void Body::deactivate() {
    m_player->deactivate();
    m_txtBrd->deactivate();
    m_selPge->deactivate();
}

} // namespace Reading
