#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QPointer>
#include <QStringList>

class QGraphicsColorizeEffect;

// The base of every visual component: a node of the display tree on the 600 x 1000 design
// surface. It has a name (objectName), typed lookup of named descendants, named visual states,
// a tint, press/release/leave signals from mouse and touch, and the component life cycle.
class Node : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(qreal tint READ tint WRITE setTint)
    Q_PROPERTY(QColor tintColor READ tintColor WRITE setTintColor)
public:
    explicit Node(const QString& name = QString(), QGraphicsItem* parent = nullptr);

    // Life cycle; containers pass each call to their parts in a fixed order. The life cycle's
    // update() is declared private below: a component that has one overrides it, publicly.
    virtual void init() {}
    virtual void activate() {}
    virtual void deactivate() {}

    // Schedules a repaint of what the node draws itself: all of it, or `rect` (local
    // coordinates). QGraphicsItem calls this update(), a name the life cycle has taken here.
    void repaint(const QRectF& rect = QRectF()) { QGraphicsItem::update(rect); }

    // Descendant named `name` (breadth first). A missing part is a layout fault: it fails loudly
    // in debug builds and logs in release builds.
    template <class T = Node> T* child(const QString& name) const {
        T* found = qobject_cast<T*>(findDescendant(name));
        if (!found)
            missingChild(name, T::staticMetaObject.className());
        return found;
    }
    // Same lookup without the complaint, for optional parts.
    template <class T = Node> T* findChild(const QString& name) const {
        return qobject_cast<T*>(findDescendant(name));
    }
    QGraphicsObject* findDescendant(const QString& name) const;
    // The same search below any item.
    static QGraphicsObject* findIn(const QGraphicsItem* root, const QString& name);

    // Adds `part` as a child at `pos` and names it.
    template <class T> T* add(T* part, const QString& name, QPointF pos = {}) {
        part->setParentItem(this);
        part->setObjectName(name);
        part->setPos(pos);
        return part;
    }

    // Visual states: each state shows its own layer (any child item) and hides the others' layers.
    // The first state added is the state the node starts in.
    void addState(const QString& name, QGraphicsItem* layer = nullptr);
    void setState(const QString& name);
    void gotoFirstState();
    QString state() const { return m_state; }
    QStringList states() const { return m_stateNames; }
    QGraphicsItem* stateLayer(const QString& name) const;

    // The node's own box (for hit testing and layout); children may draw outside it.
    void setSize(QSizeF size);
    QSizeF size() const { return m_size; }
    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    // Takes presses (the node and what it covers): a node that takes none is blind to touches,
    // and presses reach whatever lies beneath it.
    void setTouchable(bool on);
    // The whole subtree blind (or not) to presses.
    void setTouchBlind(bool blind);
    void setHandCursor(bool on);

    // Full-strength colour wash over the node in the tint colour (black until set); 0 removes it.
    qreal tint() const { return m_tint; }
    void setTint(qreal strength);
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);

    bool isPressed() const { return m_pressed; }

signals:
    void pressed(QPointF pos);  // local coordinates
    void released(QPointF pos); // local coordinates
    void left();                // the pointer left the node while pressed
    void cancelled();           // the press was taken away before its release

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    bool sceneEvent(QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // The life cycle's update, overridden by the components that have one and called through
    // their own types. Private here, so that `update()` written inside a component without one
    // of its own, which reads as QGraphicsItem's repaint but would land in this empty function,
    // does not compile: such a component means repaint(). QGraphicsItem's update(rect) stays
    // hidden behind this name as well.
    virtual void update() {}

    void missingChild(const QString& name, const char* type) const;

    QSizeF m_size;
    QString m_state;
    QStringList m_stateNames;
    QList<QGraphicsItem*> m_stateLayers;
    qreal m_tint = 0;
    QColor m_tintColor = Qt::black;
    QGraphicsColorizeEffect* m_effect = nullptr;
    bool m_pressed = false;
    bool m_leftSent = false;
};
