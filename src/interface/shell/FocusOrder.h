#pragma once

#include <QList>

class Node;
class Panel;
class QGraphicsItem;
class QGraphicsObject;
class Screen;

// Which controls the keyboard reaches. Only the top layer of the current screen takes keys: the
// panel open on it (the one on top) or, with none open, the screen itself. Its controls are the
// shown descendants that a screen reader could press or focus, in the order a reader's eye
// takes them: row by row from the top, left to right, or right to left in Persian.
namespace FocusOrder {

// The panel on top of `screen`, or null when none is open.
Panel* openPanel(const Screen* screen);
// The panel on top of the screen, or the screen.
Node* topLayer(Screen* screen);
// The controls of `layer` in visual order; `mirrored` for a right-to-left interface.
QList<QGraphicsObject*> controls(const Node* layer, bool mirrored);
// `controls` in that order: row by row from the top, each row in the reading direction.
QList<QGraphicsObject*> inVisualOrder(const QList<QGraphicsObject*>& controls, bool mirrored);
// Whether `item` stands in the top layer of its screen (not beneath an open panel); true for an
// item on no screen.
bool inTopLayer(const QGraphicsItem* item);
// The control focus goes to when `layer` opens: the one named "btnOk" (the control Enter has
// always pressed), else its first readable text, else the first control in visual order.
QGraphicsObject* first(const Node* layer, bool mirrored);

} // namespace FocusOrder
