/*
 * Keeps one index over rows it does not own: step() turns the arrow keys into calls of select(),
 * which clamps the index, sets every row's opacity and scrolls.
 */
#include "interface/shared/ListSelection.h"

#include "platform/Node.h"
#include "platform/ScrollArea.h"

#include <QKeyEvent>

namespace {
constexpr qreal DIMMED = 0.55;
}

void ListSelection::setRows(ScrollArea* scroller, const QVector<Node*>& rows) {
    m_scroller = scroller;
    m_rows = QVector<QPointer<Node>>(rows.cbegin(), rows.cend());
    m_row = -1;
}

void ListSelection::select(int row) {
    if (m_rows.isEmpty())
        return;
    m_row = qBound(0, row, int(m_rows.size()) - 1);
    for (int i = 0; i < m_rows.size(); ++i) {
        // A row deleted since setRows() reads as null and is skipped, yet still counts as a
        // position.
        if (m_rows[i])
            m_rows[i]->setOpacity(i == m_row ? 1.0 : DIMMED);
    }
    if (const Node* node = m_rows.at(m_row); node && m_scroller)
        m_scroller->bringIntoView(node, QRectF(QPointF(), node->size()));
}

bool ListSelection::step(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down:
        // From -1 this selects row 0; on the last of 5 rows it asks for 5, which select() clamps
        // to 4.
        select(m_row + 1);
        return true;
    case Qt::Key_Up:
        select(m_row <= 0 ? 0 : m_row - 1);
        return true;
    default:
        return false;
    }
}
