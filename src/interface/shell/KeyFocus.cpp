/*
 * Every change of focus, from Tab, a screen coming alive or a panel opening or closing, ends in
 * set(), which stores the control, scrolls it into view, moves the ring and tells the screen
 * reader. The stored control may since have been hidden, covered or destroyed, so control() checks
 * it at each call and returns null instead. Showing the ring is separate: set() moves it even
 * while it is hidden.
 */
#include "interface/shell/KeyFocus.h"

#include "interface/shared/Panel.h"
#include "interface/shell/FocusOrder.h"
#include "interface/shell/FocusRing.h"
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "platform/Accessible.h"
#include "platform/ScrollArea.h"
#include "services/Language.h"
#include "services/Services.h"
#include "services/Settings.h"

namespace {
// The row of a list that is selected, counted from 1, or 0 for a control without rows.
int selectedRow(const QGraphicsObject* control) {
    const AccessInfo info = Accessible::describe(control);
    if (!info.row)
        return 0;
    for (int row = 1; row <= info.rows; ++row) {
        if (info.row(row).selected)
            return row;
    }
    return 0;
}
} // namespace

KeyFocus::KeyFocus(Shell* shell)
    : QObject(shell)
    , m_shell(shell)
    , m_ring(shell->add(new FocusRing(), QStringLiteral("focusRing"))) {
    m_ring->setVisible(false);
}

bool KeyFocus::mirrored() const {
    return m_shell->services().settings().language == Language::FA;
}

QGraphicsObject* KeyFocus::control() const {
    QGraphicsObject* node = m_control;
    if (!node || !node->isVisible() || !node->scene())
        return nullptr;
    if (Screen::of(node) != m_shell->current() || !FocusOrder::inTopLayer(node))
        return nullptr;
    return node;
}

void KeyFocus::set(QGraphicsObject* control, int row, bool chosen) {
    m_control = control;
    m_chosen = chosen;
    // Row 0 means no row was given: a list then takes its selected row, if it has one.
    if (control && row == 0)
        row = selectedRow(control);
    QRectF box;
    const AccessInfo info = Accessible::describe(control);
    if (control && row > 0 && info.rowBox)
        box = info.rowBox(row);
    // A control in a scrolled list is brought into view before the ring goes round it.
    if (ScrollArea* area = ScrollArea::holding(control))
        area->bringIntoView(control, box.isEmpty() ? control->boundingRect() : box);
    m_ring->follow(control, box);
    if (control)
        Accessible::focus(control, row);
}

bool KeyFocus::step(Screen* screen, bool forward) {
    const QList<QGraphicsObject*> all =
        FocusOrder::controls(FocusOrder::topLayer(screen), mirrored());
    if (all.isEmpty())
        return false;
    // Focus outside this layer gives -1, so Tab starts at the first control and Shift+Tab at the
    // last.
    const int at = int(all.indexOf(control()));
    const int count = int(all.size());
    int next = 0;
    // Adding count - 1 steps back without going negative: of 5 controls, index 0 goes to (0 + 4) %
    // 5 = 4.
    if (at < 0)
        next = forward ? 0 : count - 1;
    else
        next = (at + (forward ? 1 : count - 1)) % count;
    set(all.at(next), 0, true);
    return true;
}

void KeyFocus::placeOn(Screen* screen) {
    if (!screen || screen != m_shell->current())
        return;
    set(FocusOrder::first(FocusOrder::topLayer(screen), mirrored()));
}

void KeyFocus::showRing(bool on) {
    m_ring->setVisible(on);
}

void KeyFocus::screenLive(Screen* screen) {
    // A panel opened during the entry has placed the focus already.
    if (!FocusOrder::openPanel(screen))
        placeOn(screen);
}

void KeyFocus::panelPlaced(Panel* panel) {
    // Taken now, before the panel's entry moves the focus; the pointers turn null if the opener or
    // screen is destroyed meanwhile.
    const QPointer<QGraphicsObject> opener = m_control;
    const bool chosen = m_chosen;
    const QPointer<Screen> screen = Screen::of(panel);
    // Another panel may lie on top by then, and it keeps the focus.
    connect(panel, &Panel::entered, this, [this, panel] {
        if (FocusOrder::openPanel(Screen::of(panel)) == panel)
            set(FocusOrder::first(panel, mirrored()));
    });
    connect(panel, &Panel::left, this, [this, opener, chosen, screen] {
        if (!screen || screen != m_shell->current())
            return;
        // The opener may be hidden or under another panel by now; placeOn() then picks a control
        // from the top layer.
        if (opener && opener->isVisible() && Screen::of(opener) == screen &&
            FocusOrder::inTopLayer(opener))
            set(opener, 0, chosen);
        else
            placeOn(screen);
    });
}

bool KeyFocus::isRingShown() const {
    return m_ring->isVisible();
}
