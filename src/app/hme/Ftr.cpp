/*
 * Places the five footer buttons over the tiles that Hme draws, and passes each life-cycle call on
 * to all of them through buttons().
 */
#include "app/hme/Ftr.h"

#include "app/hme/BtnAbt.h"
#include "app/hme/BtnOk.h"
#include "app/hme/BtnPge.h"
#include "app/hme/BtnStn.h"
#include "app/hme/BtnVer.h"

namespace hme {

namespace {
// Centres of the five round tiles, left to right; the buttons stand on them.
constexpr qreal STN_X = 62, PGE_X = 181, OK_X = 300, VER_X = 419, ABT_X = 538;
// Lines the icons up with the tiles: the footer's 850, this 8 and the icon's middle at 52 make
// 910, as do a tile's top of 864 and its half height of 46.
constexpr qreal BTN_Y = 8;
} // namespace

Ftr::Ftr()
    : Node(QStringLiteral("ftr")) {
    setSize({600, 150});
    m_btnStn = add(new BtnStn(), QStringLiteral("btnStn"), {STN_X - 52, BTN_Y});
    m_btnAbt = add(new BtnAbt(), QStringLiteral("btnAbt"), {ABT_X - 52, BTN_Y});
    // OK is 124 wide, so half is 62; 6 units higher, its larger icon is also centred on 910.
    m_btnOk = add(new BtnOk(), QStringLiteral("btnOk"), {OK_X - 62, BTN_Y - 6});
    m_btnVer = add(new BtnVer(), QStringLiteral("btnVer"), {VER_X - 52, BTN_Y});
    m_btnPge = add(new BtnPge(), QStringLiteral("btnPge"), {PGE_X - 52, BTN_Y});
}

QList<Btn*> Ftr::buttons() const {
    return {m_btnStn, m_btnAbt, m_btnOk, m_btnVer, m_btnPge};
}

void Ftr::init() {
    for (Btn* b : buttons()) {
        // The buttons hide themselves in their constructors and appear only here.
        b->setVisible(true);
        b->init();
    }
}

void Ftr::update() {
    for (Btn* b : buttons())
        b->update();
}

void Ftr::activate() {
    for (Btn* b : buttons())
        b->activate();
}

void Ftr::deactivate() {
    for (Btn* b : buttons())
        b->deactivate();
}

} // namespace hme
