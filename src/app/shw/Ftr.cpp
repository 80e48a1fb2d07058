/*
 * Holds the eight footer buttons and keeps the tiles behind them in step. Buttons are placed at
 * the slot BtnMsk gives for their name, and several may share a slot, as they are not all shown
 * together. When one appears or leaves, its shownChanged signal leads to updateTiles(), which
 * works out each slot again and fades its tile in or out.
 */
#include "app/shw/Ftr.h"

#include "app/Anm.h"
#include "app/shw/BtnAud.h"
#include "app/shw/BtnBck.h"
#include "app/shw/BtnLng.h"
#include "app/shw/BtnMsk.h"
#include "app/shw/BtnPly.h"
#include "app/shw/BtnShr.h"
#include "app/shw/BtnSpd.h"

#include <QPropertyAnimation>

namespace shw {

namespace {
// These names are used for lookups, so they must match the ones given to place() in the
// constructor.
const char* const INIT[] = {"btnBck", "btnAud", "btnLn1", "btnLn2",
                            "btnLn3", "btnShr", "btnPly", "btnSpd"};
// btnLn3, btnPly and btnSpd switch themselves on when they are shown.
const char* const ACTIVATE[] = {"btnAud", "btnBck", "btnLn1", "btnLn2", "btnShr"};
} // namespace

Ftr::Ftr(AudPlayer& player)
    : Node(QStringLiteral("ftr")) {
    setSize({600, FtrBtn::SIZE});
    auto place = [this](FtrBtn* button, const QString& name) {
        // slotX() is the middle of the slot, so half the button's size is taken off to get its
        // left edge.
        add(button, name, {BtnMsk::slotX(name) - FtrBtn::SIZE / 2, 0});
        connect(button, &FtrBtn::shownChanged, this, &Ftr::updateTiles);
    };
    place(new BtnBck(player), QStringLiteral("btnBck"));
    place(new BtnAud(player), QStringLiteral("btnAud"));
    place(new BtnLng(QStringLiteral("btnLn1")), QStringLiteral("btnLn1"));
    place(new BtnLng(QStringLiteral("btnLn2")), QStringLiteral("btnLn2"));
    place(new BtnLng(QStringLiteral("btnLn3")), QStringLiteral("btnLn3"));
    place(new BtnShr(), QStringLiteral("btnShr"));
    place(new BtnPly(player), QStringLiteral("btnPly"));
    place(new BtnSpd(player), QStringLiteral("btnSpd"));
}

void Ftr::init() {
    for (const char* name : INIT)
        child<FtrBtn>(QLatin1String(name))->init();
    // Set after the loop: on the first run the buttons' own signals are ignored while they are
    // being set up, and the tiles are worked out once, from the final picture.
    m_tiles = true;
    updateTiles();
}

void Ftr::updateTiles() {
    auto* screen = qobject_cast<Node*>(parentObject());
    if (!m_tiles || !screen)
        return;
    for (int i = 0; i < BtnMsk::SLOTS; ++i) {
        // Tiles belong to the screen, not to the footer, and are named "g12" plus the slot number:
        // slot 3 has "g123". A slot without a tile is skipped.
        Node* tile = screen->findChild<Node>(QStringLiteral("g12%1").arg(i));
        if (!tile)
            continue;
        bool used = false;
        for (const char* name : INIT) {
            auto* button = child<FtrBtn>(QLatin1String(name));
            // One shown button is enough to keep the tile. The positions are compared exactly,
            // which works because both come from BtnMsk::slotX().
            used = used ||
                   (button->isShown() && BtnMsk::slotX(button->objectName()) == BtnMsk::slotX(i));
        }
        const qreal target = used ? 1 : 0;
        // A button that leaves a slot while another enters it: the last word wins.
        delete tile->QObject::findChild<QPropertyAnimation*>(QStringLiteral("tileFade"));
        // This test must follow the delete. A fade to 0 that has just begun may still stand at 1;
        // if the target is 1 again, leaving that fade alive would take the tile away.
        if (tile->opacity() == target)
            continue;
        auto* fade = new QPropertyAnimation(tile, "opacity", tile);
        fade->setObjectName(QStringLiteral("tileFade"));
        // No start value is given, so Qt starts from the present opacity and an interrupted fade
        // goes on without a jump.
        fade->setEndValue(target);
        // Half of Anm::TIME, in milliseconds: 0.4 s would give 200.
        fade->setDuration(static_cast<int>(Anm::TIME * 500));
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void Ftr::update() {
    child<BtnAud>(QStringLiteral("btnAud"))->update();
    for (const char* name : {"btnLn1", "btnLn2", "btnLn3"})
        child<BtnLng>(QLatin1String(name))->update();
}

void Ftr::activate() {
    for (const char* name : ACTIVATE)
        child<FtrBtn>(QLatin1String(name))->activate();
}

// Goes through the full list, since btnLn3, btnPly and btnSpd may have switched themselves on.
void Ftr::deactivate() {
    for (const char* name : INIT)
        child<FtrBtn>(QLatin1String(name))->deactivate();
}

} // namespace shw
