#include "interface/shell/FocusOrder.h"

#include "interface/shared/Panel.h"
#include "interface/shell/Screen.h"
#include "platform/Accessible.h"
#include "platform/ScrollArea.h"

#include <algorithm>

namespace FocusOrder {

namespace {
bool reachable(const AccessInfo& info) {
    return info.role != QAccessible::NoRole && !info.disabled &&
           (info.press || info.selectable || info.rows > 0 || info.focusable);
}

void gather(const QGraphicsItem* item, QList<QGraphicsObject*>& out) {
    for (QGraphicsItem* child : item->childItems()) {
        if (!child->isVisible() || child->opacity() <= 0)
            continue;
        if (QGraphicsObject* o = child->toGraphicsObject()) {
            // A panel inside the layer is a layer of its own.
            if (qobject_cast<Panel*>(o))
                continue;
            if (reachable(Accessible::describe(o)))
                out << o;
        }
        gather(child, out);
    }
}

struct Placed {
    QGraphicsObject* control;
    QRectF box;
};

// Where a control stands, for the order: in a scrolled list, where it would stand with the list
// at its start, so that scrolling to a row does not reorder the controls around the list.
QRectF placeOf(const QGraphicsObject* control) {
    ScrollArea* area = ScrollArea::holding(control);
    if (!area)
        return control->mapRectToScene(control->boundingRect());
    QRectF box = area->mapRectFromItem(control, control->boundingRect());
    const qreal offset = area->scrollOffset();
    box.translate(area->orientation() == Qt::Vertical ? QPointF(0, offset) : QPointF(offset, 0));
    // A control longer than the area (a whole list, a long text) stands where it is seen, not
    // where its middle lies, far down the scrolled length.
    const QRectF seen = box & area->boundingRect();
    return area->mapRectToScene(seen.isEmpty() ? box : seen);
}
} // namespace

Panel* openPanel(const Screen* screen) {
    Panel* top = nullptr;
    if (!screen)
        return top;
    for (QGraphicsItem* item : screen->childItems()) {
        auto* panel = qobject_cast<Panel*>(item->toGraphicsObject());
        if (!panel || !panel->isVisible())
            continue;
        if (!top || panel->zValue() >= top->zValue())
            top = panel;
    }
    return top;
}

Node* topLayer(Screen* screen) {
    if (Panel* panel = openPanel(screen))
        return panel;
    return screen;
}

QList<QGraphicsObject*> controls(const Node* layer, bool mirrored) {
    QList<QGraphicsObject*> found;
    if (!layer)
        return found;
    gather(layer, found);
    return inVisualOrder(found, mirrored);
}

QList<QGraphicsObject*> inVisualOrder(const QList<QGraphicsObject*>& controls, bool mirrored) {
    QList<Placed> placed;
    for (QGraphicsObject* c : controls)
        placed.append({c, placeOf(c)});
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.box.center().y() < b.box.center().y();
    });
    // Rows: a control whose middle lies within the height of a row's first control joins it.
    QList<QGraphicsObject*> out;
    for (int i = 0; i < placed.size();) {
        const QRectF anchor = placed.at(i).box;
        int end = i + 1;
        while (end < placed.size() && placed.at(end).box.center().y() <= anchor.bottom())
            ++end;
        QList<Placed> row = placed.mid(i, end - i);
        std::stable_sort(row.begin(), row.end(), [mirrored](const Placed& a, const Placed& b) {
            return mirrored ? a.box.center().x() > b.box.center().x()
                            : a.box.center().x() < b.box.center().x();
        });
        for (const Placed& p : std::as_const(row))
            out << p.control;
        i = end;
    }
    return out;
}

bool inTopLayer(const QGraphicsItem* item) {
    Screen* screen = Screen::of(item);
    Panel* panel = openPanel(screen);
    if (!panel)
        return true;
    for (const QGraphicsItem* at = item; at; at = at->parentItem()) {
        if (at == panel)
            return true;
        // Parts above the panel (a toast) are not beneath it.
        if (at->parentItem() == screen)
            return at->zValue() > panel->zValue();
    }
    return false;
}

QGraphicsObject* first(const Node* layer, bool mirrored) {
    const QList<QGraphicsObject*> all = controls(layer, mirrored);
    for (QGraphicsObject* c : all) {
        if (c->objectName() == QLatin1String("btnOk"))
            return c;
    }
    // A layer without one opens on the text it is there to show.
    for (QGraphicsObject* c : all) {
        const AccessInfo info = Accessible::describe(c);
        if (info.focusable && !info.press)
            return c;
    }
    return all.value(0);
}

} // namespace FocusOrder
