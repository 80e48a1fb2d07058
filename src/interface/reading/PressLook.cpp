/*
 * Gives each button a glow as a state of one node, so choosing a button's name as the state brings
 * up its glow. Footer glows are placed from the slot table, the upper three from fixed rectangles.
 */
#include "interface/reading/PressLook.h"

#include "platform/SvgArt.h"

#include <QHash>

namespace Reading {

namespace {
constexpr qreal FOOTER_Y = 957;
constexpr qreal GLOW = 80;

const QHash<QString, qreal>& slotTable() {
    // The player's buttons take the places of the ones it hides.
    static const QHash<QString, qreal> x{
        {QStringLiteral("btnBck"), 70},  {QStringLiteral("btnLn1"), 185},
        {QStringLiteral("btnPly"), 185}, {QStringLiteral("btnAud"), 300},
        {QStringLiteral("btnLn2"), 415}, {QStringLiteral("btnSpd"), 415},
        {QStringLiteral("btnShr"), 530}, {QStringLiteral("btnLn3"), 530},
    };
    return x;
}
} // namespace

qreal PressLook::slotX(int slot) {
    // The same centres as in the table above, 115 apart; a slot moved in one must move in the
    // other.
    static constexpr qreal x[SLOTS] = {70, 185, 300, 415, 530};
    // An index outside the row falls back to the middle slot, as an unknown name does.
    return slot >= 0 && slot < SLOTS ? x[slot] : 300;
}

qreal PressLook::slotX(const QString& button) {
    return slotTable().value(button, 300);
}

PressLook::PressLook()
    : Node(QStringLiteral("btnMsk")) {
    setSize({600, 1000});
    // Added before the glows, so that gotoFirstState ends on it.
    addState(NONE);
    auto glow = [this](const QString& state, const QString& art, QRectF where) {
        auto* layer = new SvgArt(art, where.size());
        layer->setPos(where.topLeft());
        layer->setParentItem(this);
        addState(state, layer);
    };
    const QStringList footer{QStringLiteral("btnBck"), QStringLiteral("btnAud"),
                             QStringLiteral("btnLn1"), QStringLiteral("btnLn2"),
                             QStringLiteral("btnLn3"), QStringLiteral("btnShr"),
                             QStringLiteral("btnPly"), QStringLiteral("btnSpd")};
    for (const QString& name : footer)
        glow(name, QStringLiteral("shw_press.svg"),
             QRectF(slotX(name) - GLOW / 2, FOOTER_Y - GLOW / 2, GLOW, GLOW));
    glow(QStringLiteral("btnL"), QStringLiteral("shw_press.svg"), QRectF(35, 16, GLOW, GLOW));
    glow(QStringLiteral("btnR"), QStringLiteral("shw_press.svg"), QRectF(485, 16, GLOW, GLOW));
    glow(QStringLiteral("txtMc"), QStringLiteral("shw_press_label.svg"), QRectF(130, 24, 340, 64));
    gotoFirstState();
}

} // namespace Reading
