/*
 * Presents the items of a graphics scene to screen readers as a tree of Qt accessible objects.
 * Nothing about a node is stored here: an installed describer function turns a node into an
 * AccessInfo, and the accessible objects ask for it again on each query, so answers follow the
 * node's present state. Qt reaches the tree through the factory, which makes one object for the
 * stage and one for each node that has a role; lists add row objects that have no node of their
 * own. The free functions at the end go the other way and send events when focus, names, texts or
 * visibility change. They share one describer and one focus record, and the describer has to be
 * installed before nodes can be described.
 */
#include "platform/Accessible.h"

#include "platform/Stage.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include <limits>

namespace Accessible {

namespace {
// Empty until install() sets it, so code that calls it tests it first. Being a function-local
// static, it is made at first use and does not depend on the order in which files are initialised.
Describer& describer() {
    static Describer fn;
    return fn;
}

// Row 0 stands for the node itself; rows of a list count from 1. The QPointer turns null when the
// node is destroyed, so a stale focus reads as no focus.
struct Focus {
    QPointer<QGraphicsObject> node;
    int row = 0;
};
Focus& focusNow() {
    static Focus f;
    return f;
}

// The accessible objects below `item`, in the order of the tree: the nearest accessible
// descendants of each shown child.
void collect(const QGraphicsItem* item, QList<QAccessibleInterface*>& out) {
    // Callers may pass a list that already has entries, and the recursion does so. The reordering
    // at the end touches only what this call added, from this index on.
    const qsizetype from = out.size();
    const QList<QGraphicsItem*> children = item->childItems();
    // Beneath a modal dialog nothing is shown to a screen reader.
    qreal floor = -std::numeric_limits<qreal>::infinity();
    // The floor is the highest z value among the visible modal children, and siblings below it are
    // left out. With children at z 0, 5 (modal) and 7 the floor is 5: the first is skipped, the
    // dialog and the one above it stay. Without a modal child the floor is minus infinity and
    // nothing is skipped.
    for (QGraphicsItem* c : children) {
        QGraphicsObject* o = c->toGraphicsObject();
        if (c->isVisible() && o && describer() && describer()(o).modal)
            floor = qMax(floor, c->zValue());
    }
    for (QGraphicsItem* c : children) {
        if (!c->isVisible() || c->zValue() < floor)
            continue;
        QGraphicsObject* o = c->toGraphicsObject();
        // An accessible child ends the descent, since it lists its own descendants when asked. A
        // child without an accessible object is passed through, so its descendants move up to this
        // level.
        if (QAccessibleInterface* iface = o ? QAccessible::queryAccessibleInterface(o) : nullptr)
            out << iface;
        else
            collect(c, out);
    }
    // A container may give its own reading order. It is applied after the children are gathered,
    // because it works on the finished list of parts, including those found deeper down.
    const QGraphicsObject* self = const_cast<QGraphicsItem*>(item)->toGraphicsObject();
    const AccessInfo info = self && describer() ? describer()(self) : AccessInfo{};
    if (!info.order)
        return;
    QList<QGraphicsObject*> parts;
    QHash<QGraphicsObject*, QAccessibleInterface*> of;
    for (qsizetype i = from; i < out.size(); ++i) {
        // The cast holds because entries get into the list only through a query on a
        // QGraphicsObject. Row objects, whose object() is null, are appended by
        // NodeAccessible::children() after this function has returned.
        auto* part = static_cast<QGraphicsObject*>(out.at(i)->object());
        parts << part;
        of.insert(part, out.at(i));
    }
    const QList<QGraphicsObject*> ordered = info.order(parts);
    // An order that drops or adds parts is ignored as a whole and the tree's order stays, so no
    // part is lost to the reader.
    if (ordered.size() != parts.size())
        return;
    // Relies on the order holding the same objects as the parts, only rearranged; the lookup gives
    // null for an object that was not among them.
    for (qsizetype i = 0; i < ordered.size(); ++i)
        out[from + i] = of.value(ordered.at(i));
}

// A box on the design surface in screen coordinates.
QRect onScreen(const QGraphicsItem* item, const QRectF& box) {
    Stage* stage = Stage::of(item);
    if (!stage)
        return {};
    // Goes from item to scene to viewport to screen. Mapping a box gives a polygon, as the view
    // may scale or turn it, and its bounding rectangle is what gets reported.
    const QRect inView = stage->mapFromScene(item->mapToScene(box)).boundingRect();
    return QRect(stage->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

// Whether any of `box` (in the coordinates of `item`) is drawn: not cut away by an ancestor
// that clips its children (a scroll area).
bool drawn(const QGraphicsItem* item, const QRectF& box) {
    // Everything is compared in scene coordinates, so ancestors with different transforms can be
    // intersected. For a scroll area that covers y 0 to 800, a row at y 900 to 950 leaves an empty
    // rectangle and counts as not drawn. The walk starts at the parent, so the item's own clip
    // flag plays no part.
    QRectF left = item->mapRectToScene(box);
    for (const QGraphicsItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->flags() & QGraphicsItem::ItemClipsChildrenToShape)
            left &= up->mapRectToScene(up->boundingRect());
    }
    return !left.isEmpty();
}

// A point on the screen in the coordinates of `item`.
QPointF fromScreen(const QGraphicsItem* item, const QPoint& point) {
    // The way back from onScreen(), step by step in reverse. An item that is on no stage gives the
    // point (0, 0).
    Stage* stage = Stage::of(item);
    if (!stage)
        return {};
    const QPoint inView = stage->viewport()->mapFromGlobal(point);
    return item->mapFromScene(stage->mapToScene(inView));
}

// The native window belongs to the top-level widget, not to the stage, which may be embedded in
// it. The handle is null as long as that widget has no native window.
QWindow* stageWindow(const QGraphicsItem* item) {
    Stage* stage = Stage::of(item);
    return stage ? stage->window()->windowHandle() : nullptr;
}

// Fills in only what the description tells. Focus and visibility depend on the node or row, so the
// callers add them.
QAccessible::State stateOf(const AccessInfo& info) {
    QAccessible::State s;
    s.disabled = info.disabled;
    s.checkable = info.checkable;
    s.checked = info.checked;
    s.selectable = info.selectable;
    s.selected = info.selected;
    // Whatever can be pressed or selected counts as focusable even when its description does not
    // say so.
    s.focusable = bool(info.press) || info.selectable || info.focusable;
    return s;
}

// The one action of an object that takes a press: the press its description gives.
class PressActions : public QAccessibleActionInterface {
public:
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // The description is fetched at the moment of the action, so the press that runs is the
        // current one. If the control has stopped taking presses since the reader asked for its
        // actions, nothing happens.
        const AccessInfo i = info();
        if (action == pressAction() && i.press)
            i.press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    virtual AccessInfo info() const = 0;
};

// An accessible object whose children are a list it makes when asked (`children()`): the
// child at an index, the index of a child and the child at a point all come from that list.
template <class Base> class ListedChildren : public Base {
public:
    using Base::Base;
    // Called anew for each question below, so an index is good only as long as the tree does not
    // change. An override has to return the same interface objects for the same children, or
    // indexOfChild() would not find them.
    virtual QList<QAccessibleInterface*> children() const = 0;
    // QList::value() gives null for an index out of range, where at() would assert.
    QAccessibleInterface* child(int index) const override { return children().value(index); }
    int childCount() const override { return int(children().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return int(children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Where children overlap, the first in reading order wins, which need not be the one drawn
        // on top.
        for (QAccessibleInterface* c : children()) {
            if (c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
};

// One row of a list that is drawn by a single node. It keeps only the list's interface and its own
// number, and reads name, role, box and press through the list's description each time.
class RowAccessible : public QAccessibleInterface,
                      public PressActions,
                      public QAccessibleHyperlinkInterface {
public:
    // The row number counts from 1. The list pointer is not owned; it stays good because the list
    // deletes its rows in its destructor.
    RowAccessible(QAccessibleInterface* list, int row)
        : m_list(list)
        , m_row(row) {}
    // A row has no QObject, so Qt cannot find it by object. It is registered by hand in
    // NodeAccessible::children() and reached through its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list->window(); }
    QAccessibleInterface* parent() const override { return m_list; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? info().name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // May be null when the node is gone while the interface still exists; describe() takes
        // null and gives an empty description, so the test can follow it.
        auto* node = static_cast<QGraphicsObject*>(m_list->object());
        const AccessInfo list = describe(node);
        return node && list.rowBox ? onScreen(node, list.rowBox(m_row)) : QRect();
    }
    QAccessible::Role role() const override { return info().role; }
    QAccessible::State state() const override {
        QAccessible::State s = stateOf(info());
        auto* node = static_cast<QGraphicsObject*>(m_list->object());
        s.focused = hasFocus(node, m_row);
        // A row scrolled out of the list's view is not showing.
        const AccessInfo list = node ? describe(node) : AccessInfo{};
        s.invisible = !node || !list.rowBox || !drawn(node, list.rowBox(m_row));
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The result is a void pointer, so the cast to the exact base matters: with several bases
        // each one sits at its own address. Both interfaces are offered only while the row's
        // description supports them, and a negative linkStart means the row is no link.
        if (t == QAccessible::ActionInterface && info().press)
            return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::HyperlinkInterface && info().linkStart >= 0)
            return static_cast<QAccessibleHyperlinkInterface*>(this);
        return nullptr;
    }

    QString anchor() const override { return info().name; }
    QString anchorTarget() const override { return info().target; }
    int startIndex() const override { return info().linkStart; }
    int endIndex() const override { return info().linkEnd; }
    // Overrides isValid() of the accessible interface and of the hyperlink interface at once; a
    // row is valid as long as its list is.
    bool isValid() const override { return m_list->isValid(); }

private:
    AccessInfo info() const override {
        auto* node = static_cast<QGraphicsObject*>(m_list->object());
        const AccessInfo list = describe(node);
        // Row objects outlive a shrinking list. If the list goes from 5 rows to 3, rows 4 and 5
        // still exist but fail this test and describe themselves as empty, and the list's row
        // function is not called with a number beyond its end.
        return node && list.row && m_row <= list.rows ? list.row(m_row) : AccessInfo{};
    }
    QAccessibleInterface* m_list;
    int m_row;
};

// The accessible object of one node. One class serves text, button, slider and list alike:
// interface_cast() offers each extra interface only while the description has something for it.
// Its own state is just the row ids and the review caret.
class NodeAccessible : public ListedChildren<QAccessibleObject>,
                       public QAccessibleTextInterface,
                       public PressActions,
                       public QAccessibleValueInterface {
public:
    explicit NodeAccessible(QGraphicsObject* node)
        : ListedChildren(node) {}
    // The rows point back at this object, and Qt's registry holds them by id, so they have to be
    // taken out of it before this object goes.
    ~NodeAccessible() override {
        for (QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Null once the node has been destroyed, which can happen before Qt drops this object; hence
    // the null tests throughout the class.
    QGraphicsObject* node() const { return static_cast<QGraphicsObject*>(object()); }
    AccessInfo info() const override { return node() ? describe(node()) : AccessInfo{}; }

    QWindow* window() const override { return stageWindow(node()); }
    QAccessibleInterface* parent() const override {
        // Mirrors collect(): items without an accessible object are passed over here as they are
        // there, so that a child's parent is the object that lists it. With no accessible ancestor
        // the parent is the stage.
        for (QGraphicsItem* up = node() ? node()->parentItem() : nullptr; up;
             up = up->parentItem()) {
            if (QGraphicsObject* o = up->toGraphicsObject()) {
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o))
                    return iface;
            }
        }
        return QAccessible::queryAccessibleInterface(Stage::of(node()));
    }
    QList<QAccessibleInterface*> children() const override {
        QList<QAccessibleInterface*> out;
        if (!node())
            return out;
        // Accessible nodes below this one come first and the rows follow them, so row r sits at
        // the number of those nodes plus r - 1.
        collect(node(), out);
        const int rows = info().rows;
        // Rows are made on demand and kept, so that a reader holding one meets the same object
        // again. When a list goes from 5 rows to 3 and back to 5, no new rows are made: three of
        // the five are listed in between, then all five. The const_cast is needed because the row
        // takes a non-const parent while this method is const.
        while (m_rows.size() < rows) {
            auto* row = new RowAccessible(const_cast<NodeAccessible*>(this), m_rows.size() + 1);
            m_rows << QAccessible::registerAccessibleInterface(row);
        }
        for (int i = 0; i < rows; ++i)
            out << QAccessible::accessibleInterface(m_rows.at(i));
        return out;
    }
    QAccessibleInterface* row(int r) const {
        // Called for its side effect: it registers the rows up to the present count, so a row can
        // be focused before a reader has asked for the children. Row 1 is entry 0, and row 0 gives
        // null.
        children();
        return r >= 1 && r <= m_rows.size() ? QAccessible::accessibleInterface(m_rows.at(r - 1))
                                            : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? info().name : QString();
    }
    QRect rect() const override {
        if (!node())
            return QRect();
        // A text may be drawn by items below its node, which holds no box of its own.
        const QRectF own = node()->boundingRect();
        return onScreen(node(), info().hasText ? own | node()->childrenBoundingRect() : own);
    }
    QAccessible::Role role() const override { return info().role; }
    QAccessible::State state() const override {
        QAccessible::State s = stateOf(info());
        // Tells only whether the node is shown. Unlike a row, a node that is clipped by a scroll
        // area is not reported as invisible.
        s.invisible = !node() || !node()->isVisible();
        s.focused = hasFocus(node());
        s.readOnly = info().hasText;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && info().hasText)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::ActionInterface && info().press)
            return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::ValueInterface && info().hasValue)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleObject::interface_cast(t);
    }

    // The text, read only.
    QString whole() const { return info().text; }
    // Selecting is not supported: the selection is reported as empty at 0 and the calls that would
    // change it do nothing.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The caret a screen reader's review moves through the text; nothing draws it.
    int cursorPosition() const override { return qMin(m_cursor, characterCount()); }
    // The position is clamped on the way in and cursorPosition() clamps it again on the way out,
    // as the text can get shorter in between. In a text of 14 characters, 20 becomes 14, the place
    // after the last one. The event lets the reader follow the move.
    void setCursorPosition(int position) override {
        m_cursor = qBound(0, position, characterCount());
        QAccessibleTextCursorEvent event(object(), m_cursor);
        QAccessible::updateAccessibility(&event);
    }
    // A new text is read from its start.
    void textReplaced() { m_cursor = 0; }
    QString text(int start, int end) const override {
        // A negative end means the end of the text: for 10 characters, text(3, -1) takes 7 from
        // offset 3.
        if (end < 0)
            end = characterCount();
        return whole().mid(start, end - start);
    }
    int characterCount() const override { return int(whole().size()); }
    QRect characterRect(int offset) const override {
        const AccessInfo i = info();
        // Only offsets that have a character get a box. The caret's place after the last one
        // (offset equal to the size) gives an empty rectangle.
        if (!node() || !i.characterBox || offset < 0 || offset >= int(i.text.size()))
            return {};
        return onScreen(node(), i.characterBox(offset));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const AccessInfo i = info();
        return node() && i.offsetAt ? i.offsetAt(fromScreen(node(), point)) : -1;
    }
    // Lines as laid out, where the text knows them.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        const AccessInfo i = info();
        // Only lines need the layout; characters, words and the other units are left to Qt's own
        // implementation, which works on the plain text. The same holds for the two methods after
        // this one.
        if (type != QAccessible::LineBoundary || !i.lineAround)
            return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
        // The caret may stand after the last character, where no line is found. In a text of 10
        // characters offset 10 is looked up as 9 and so belongs to the last line. In an empty text
        // the lookup gets -1.
        return lineText(i.lineAround(qMin(offset, characterCount() - 1)), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        const AccessInfo i = info();
        if (type != QAccessible::LineBoundary || !i.lineAround)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
        const QPair<int, int> line = i.lineAround(qMin(offset, characterCount() - 1));
        return lineText(line.first > 0 ? i.lineAround(line.first - 1) : QPair<int, int>(-1, -1),
                        start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        const AccessInfo i = info();
        if (type != QAccessible::LineBoundary || !i.lineAround)
            return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
        const QPair<int, int> line = i.lineAround(qMin(offset, characterCount() - 1));
        // The line break after a line's last character may be counted with it.
        for (int next = line.second; line.first >= 0 && next < characterCount(); ++next) {
            const QPair<int, int> after = i.lineAround(next);
            // Only a line that starts later counts as the next one. In "Hello\nworld" the break at
            // 5 may be answered with the first line again, whose start 0 is not later; offset 6
            // then gives the line starting at 6.
            if (after.first > line.first)
                return lineText(after, start, end);
        }
        return lineText({-1, -1}, start, end);
    }
    QString lineText(QPair<int, int> line, int* start, int* end) const {
        // A negative start is the sign for "no such line", answered with -1 for both ends and an
        // empty text. Otherwise the end is cut to the length of the text, which the laid-out line
        // may exceed.
        if (line.first < 0) {
            *start = *end = -1;
            return QString();
        }
        *start = line.first;
        *end = qMin(line.second, characterCount());
        return text(*start, *end);
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        // The language is the one attribute, and it holds for the whole text, so the reported run
        // spans all of it. For "en" the result is "language:en;".
        const QString language = info().language;
        return language.isEmpty() ? QString()
                                  : QStringLiteral("language:") + language + QLatin1Char(';');
    }

    QVariant currentValue() const override { return info().value; }
    void setCurrentValue(const QVariant& value) override {
        const AccessInfo i = info();
        // A value without a setter is read only and the call is ignored. Otherwise the request is
        // held within the range: with 0 to 100, 130 sets 100. The minimum must not be above the
        // maximum, as qBound requires.
        if (i.setValue)
            i.setValue(qBound(i.minimum, value.toDouble(), i.maximum));
    }
    QVariant maximumValue() const override { return info().maximum; }
    QVariant minimumValue() const override { return info().minimum; }
    QVariant minimumStepSize() const override { return info().step; }

private:
    // Entry i is the id of row i + 1. Mutable because the const children() adds to it; entries are
    // removed only with the object.
    mutable QList<QAccessible::Id> m_rows;
    int m_cursor = 0;
};

// The window: its children are the accessible nodes of the design surface.
class StageAccessible : public ListedChildren<QAccessibleWidget> {
public:
    explicit StageAccessible(Stage* stage)
        : ListedChildren(stage, QAccessible::Window) {}
    QList<QAccessibleInterface*> children() const override {
        QList<QAccessibleInterface*> out;
        auto* stage = static_cast<Stage*>(widget());
        // A hidden root leaves the window without children. A root with an accessible object is
        // the single child; otherwise the nearest accessible objects below it take its place.
        if (stage && stage->root() && stage->root()->isVisible()) {
            QGraphicsObject* root = stage->root()->toGraphicsObject();
            if (QAccessibleInterface* iface =
                    root ? QAccessible::queryAccessibleInterface(root) : nullptr)
                out << iface;
            else
                collect(stage->root(), out);
        }
        return out;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? widget()->windowTitle() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Qt calls the factory with the object's class name and then with those of its base classes.
    // Only the object's own class is answered, so a refusal is not worked out again for each base.
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* stage = qobject_cast<Stage*>(object))
        return new StageAccessible(stage);
    auto* node = qobject_cast<QGraphicsObject*>(object);
    // Null makes the node a mere container, which collect() and parent() pass through. The role is
    // looked at only when the object is made: Qt keeps the object it gets and does not ask again,
    // so a node should have its role before it is first queried.
    if (!node || describe(node).role == QAccessible::NoRole)
        return nullptr;
    return new NodeAccessible(node);
}
} // namespace

void installFactory() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

void install(Describer fn) {
    installFactory();
    // The first describer stays for the whole run; a later call changes nothing.
    if (!describer())
        describer() = std::move(fn);
}

AccessInfo describe(const QGraphicsObject* node) {
    return describer() && node ? describer()(node) : AccessInfo{};
}

void focus(QGraphicsObject* node, int row) {
    // Recorded before any test and whether or not a reader is active, so that focusedInterface()
    // and hasFocus() are right for a reader that comes later or a node that has no accessible
    // object.
    focusNow() = {node, row};
    QAccessibleInterface* iface = node ? QAccessible::queryAccessibleInterface(node) : nullptr;
    if (!iface)
        return;
    // The cast relies on the factory, which makes a NodeAccessible for graphics objects. A row the
    // list does not have gives null: the focus stays recorded but no event goes out.
    if (row > 0)
        iface = static_cast<NodeAccessible*>(iface)->row(row);
    if (!iface)
        return;
    QAccessibleEvent event(iface, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void childrenChanged(const QGraphicsItem* item) {
    // Without an active reader the work is skipped, as querying would create accessible objects
    // that nobody uses. The other change notices begin with the same test.
    if (!item || !describer() || !QAccessible::isActive())
        return;
    // The accessible objects at the item (the item's own, or those nearest below it) appear in
    // the tree or leave it, as the item is shown in the scene or not.
    QList<QAccessibleInterface*> at;
    QGraphicsObject* o = const_cast<QGraphicsItem*>(item)->toGraphicsObject();
    if (QAccessibleInterface* own = o ? QAccessible::queryAccessibleInterface(o) : nullptr)
        at << own;
    else
        collect(item, at);
    // Being visible is not enough, since an item taken out of the scene can still have its visible
    // flag set.
    const bool shown = item->isVisible() && item->scene();
    for (QAccessibleInterface* iface : std::as_const(at)) {
        QAccessibleEvent event(iface,
                               shown ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&event);
    }
}

void nameChanged(QGraphicsObject* node) {
    if (!node || !describer() || !QAccessible::isActive())
        return;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(node)) {
        QAccessibleEvent event(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        // A two-state control tells its state too (the bridge sends it as it is now).
        if (describe(node).checkable) {
            QAccessible::State changed;
            // In a state change event a set bit names the state that changed, not its new value,
            // so this is true for switching off as well.
            changed.checked = true;
            QAccessibleStateChangeEvent checked(iface, changed);
            QAccessible::updateAccessibility(&checked);
        }
    }
}

void textChanged(const QGraphicsItem* item, const QString& text) {
    if (!item || !describer() || !QAccessible::isActive())
        return;
    // The text may belong to an item that has no accessible object of its own. The nearest one
    // upwards, starting with the item itself, is told, and the walk ends there so that one change
    // is not announced by several ancestors.
    for (const QGraphicsItem* up = item; up; up = up->parentItem()) {
        QGraphicsObject* o = const_cast<QGraphicsItem*>(up)->toGraphicsObject();
        QAccessibleInterface* iface = o ? QAccessible::queryAccessibleInterface(o) : nullptr;
        if (!iface)
            continue;
        QAccessibleEvent named(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        // Non-null only while the description has text. A control whose label changed gets just
        // the name event above.
        if (iface->textInterface()) {
            // The caret goes back to the start before the update event is sent, so a reader that
            // asks for it in response gets 0 and not a place in the old text.
            if (auto* node = dynamic_cast<NodeAccessible*>(iface))
                node->textReplaced();
            QAccessibleTextUpdateEvent updated(o, 0, QString(), text);
            QAccessible::updateAccessibility(&updated);
        }
        return;
    }
}

void alert(QGraphicsObject* node) {
    if (!node || !describer() || !QAccessible::isActive())
        return;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(node)) {
        QAccessibleEvent event(iface, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
        // The bridge tells an alert by its coming into view.
        QAccessibleEvent shown(iface, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

int caret(QGraphicsObject* node) {
    QAccessibleInterface* iface = node ? QAccessible::queryAccessibleInterface(node) : nullptr;
    // A node without text answers 0, the same as a caret at the start, so callers cannot tell the
    // two apart.
    return iface && iface->textInterface() ? iface->textInterface()->cursorPosition() : 0;
}

void moveCaret(QGraphicsObject* node, int offset) {
    QAccessibleInterface* iface = node ? QAccessible::queryAccessibleInterface(node) : nullptr;
    if (iface && iface->textInterface())
        iface->textInterface()->setCursorPosition(offset);
}

QAccessibleInterface* focusedInterface() {
    QGraphicsObject* node = focusNow().node;
    // A focus on a hidden node is not reported but stays recorded, so it counts again when the
    // node is shown.
    if (!node || !node->isVisible())
        return nullptr;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(node);
    // For a list the focus lies on the row object. If that row cannot be found the result is null,
    // not the list.
    if (iface && focusNow().row > 0)
        return static_cast<NodeAccessible*>(iface)->row(focusNow().row);
    return iface;
}

bool hasFocus(const QGraphicsObject* node, int row) {
    // Node and row both have to match: with row 3 of a list focused, this holds for that list and
    // 3 but not for the list and 0, so the list and its row do not both claim the focus.
    return node && focusNow().node == node && focusNow().row == row && node->isVisible();
}

} // namespace Accessible
