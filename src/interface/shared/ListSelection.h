#pragma once

#include <QPointer>
#include <QVector>

class Node;
class QKeyEvent;
class ScrollArea;

// The row of a panel's list that the arrow keys have reached: that row is drawn in full and the
// others dimmed, and the list scrolls the least that keeps it in sight. No row is selected
// until an arrow is pressed.
class ListSelection {
public:
    // The list's rows, top to bottom, in the area they scroll in; the selection starts again
    // with none.
    void setRows(ScrollArea* scroller, const QVector<Node*>& rows);
    // The selected row (from 0), or -1.
    int row() const { return m_row; }
    // Selects `row`, kept within the list; nothing when the list is empty.
    void select(int row);
    // Down and Up move the selection one row; true when the key was one of them.
    bool step(const QKeyEvent* event);

private:
    QPointer<ScrollArea> m_scroller;
    QVector<QPointer<Node>> m_rows;
    int m_row = -1;
};
