#include "app/shw/Bdy.h"

#include "app/shw/Player.h"
#include "app/shw/SelPge.h"
#include "app/shw/TxtBrd.h"
#include "app/shw/Wait.h"

namespace shw {

Bdy::Bdy(AudPlayer& player)
    : Node(QStringLiteral("bdy")) {
    setSize({600, 1000});
    add(new TxtBrd(), QStringLiteral("txtBrd"), TxtBrd::POS);
    add(new SelPge(), QStringLiteral("selPge"));
    add(new Player(player), QStringLiteral("player"));
    add(new Wait(), QStringLiteral("wait"), TxtBrd::POS);
}

void Bdy::init() {
    child<Player>(QStringLiteral("player"))->init();
    child<TxtBrd>(QStringLiteral("txtBrd"))->init();
    child<SelPge>(QStringLiteral("selPge"))->init();
}

void Bdy::update() {
    child<TxtBrd>(QStringLiteral("txtBrd"))->update();
    child<SelPge>(QStringLiteral("selPge"))->update();
}

void Bdy::activate() {
    child<TxtBrd>(QStringLiteral("txtBrd"))->activate();
    child<SelPge>(QStringLiteral("selPge"))->activate();
}

void Bdy::deactivate() {
    child<Player>(QStringLiteral("player"))->deactivate();
    child<TxtBrd>(QStringLiteral("txtBrd"))->deactivate();
    child<SelPge>(QStringLiteral("selPge"))->deactivate();
}

} // namespace shw
