#pragma once

#include "platform/Node.h"

namespace Home {

// Hairlines between the rows of the chapter list, drawn by one item for all rows.
class RowLines : public Node {
    Q_OBJECT
public:
    RowLines(QSizeF size, int rowHeight);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override;

private:
    int m_rowHeight;
};

} // namespace Home
