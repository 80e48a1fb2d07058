#pragma once

#include "platform/Node.h"

#include <QPixmap>
#include <QTransform>

#include <utility>
#include <vector>

// The fixed bottom layer of the shell: the paper-coloured ground behind every screen.
class Ground : public Node {
    Q_OBJECT
public:
    Ground();
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    // The paper of the whole surface, shared with the loading cover.
    static void paintPaper(QPainter* painter, const QRectF& rect);

private:
    static void paintRule(QPainter* painter);
    void renderCache(const QTransform& device, const QRect& target);

    // In device pixels, for the transform they were drawn under: a strip of the paper and
    // the rule's four sides with their places.
    static constexpr int STRIP = 128;
    QTransform m_cacheTransform;
    QPixmap m_strip;
    std::vector<std::pair<QPoint, QPixmap>> m_rule;
};
