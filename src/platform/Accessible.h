#pragma once

#include <QAccessible>
#include <QPair>
#include <QRectF>
#include <QString>

#include <functional>

class QGraphicsItem;
class QGraphicsObject;

// What a screen reader learns of a node of the display tree. A node whose role is NoRole is not
// an accessible object of its own: its accessible descendants count as its parent's children.
struct AccessInfo {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    // Readable text (the node then offers the text interface) when `hasText` is set.
    bool hasText = false;
    QString text;
    // For a text: the box of character `offset` and the character at a point, both in the
    // node's coordinates (-1 for none), and the language it is written in ("ar", "fa", "en").
    std::function<QRectF(int)> characterBox;
    std::function<int(QPointF)> offsetAt;
    // The line as laid out around character `offset`: its first character and the one after
    // its last. Without it, lines are the text's paragraphs.
    std::function<QPair<int, int>(int)> lineAround;
    QString language;
    // A control holding a value (a slider): its range, the step of one key, and how a screen
    // reader or a key sets it.
    bool hasValue = false;
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    double step = 1;
    std::function<void(double)> setValue;
    bool disabled = false;
    bool checkable = false;
    bool checked = false;
    bool selectable = false;
    bool selected = false;
    // Takes the keyboard's focus without a press of its own (a text to read).
    bool focusable = false;
    // A dialog over its siblings: while it is shown, the siblings beneath it are out of the tree.
    bool modal = false;
    // For a node whose accessible parts (its nearest accessible descendants) read in an order
    // of their own, such as where they are drawn: puts them in that order.
    std::function<QList<QGraphicsObject*>(const QList<QGraphicsObject*>&)> order;
    // Runs the node's press, as a tap would; false when the press is not taken.
    std::function<bool()> press;
    // A link within its parent's text: where it opens, and its characters in that text.
    QString target;
    int linkStart = -1;
    int linkEnd = -1;
    // Parts that have no node of their own (the rows of a list drawn as one text, the links of
    // a text): their count, what each one is (1 to `rows`) and its box in the node's coordinates.
    int rows = 0;
    std::function<AccessInfo(int)> row;
    std::function<QRectF(int)> rowBox;
};

// The display tree seen through Qt's accessibility: the window and the nodes that the
// describer names become accessible objects, which the platform's bridge (AT-SPI) hands to
// screen readers.
namespace Accessible {

using Describer = std::function<AccessInfo(const QGraphicsObject*)>;

// The interface factory, installed before the window's own interface is first asked for (the
// window installs it); then the describer of the nodes, the first one given wins.
void installFactory();
void install(Describer describer);
AccessInfo describe(const QGraphicsObject* node);

// While a screen reader listens: `item` was shown or hidden, or came into or left the scene, so
// its accessible objects appear or leave; or the name of `node` (and the state of a checkable
// one) may have changed.
void childrenChanged(const QGraphicsItem* item);
void nameChanged(QGraphicsObject* node);
// A text shown at `item` has changed to `text`: the accessible object that shows it (the item's
// own or its nearest above) tells of its new name, and of its new text when it reads as text.
void textChanged(const QGraphicsItem* item, const QString& text);
// `node` has come up to tell something at once (a passing message): screen readers speak it.
void alert(QGraphicsObject* node);

// Keyboard focus moved to `node` (or to its row `row`, counted from 1): screen readers follow.
void focus(QGraphicsObject* node, int row = 0);
bool hasFocus(const QGraphicsObject* node, int row = 0);
// The caret of the text at `node` that a screen reader's review follows (nothing draws it), and
// its move, which screen readers hear of.
int caret(QGraphicsObject* node);
void moveCaret(QGraphicsObject* node, int offset);

// The accessible object that holds the focus now, or null.
QAccessibleInterface* focusedInterface();

} // namespace Accessible
