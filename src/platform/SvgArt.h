#pragma once

#include "platform/Node.h"

class QSvgRenderer;

// A piece of vector artwork from the app's resources (":/art/<file>.svg"), drawn into its box.
// Renderers are shared per file; the drawing is cached at device resolution so it stays sharp
// under the stretch of the design surface.
class SvgArt : public Node {
    Q_OBJECT
public:
    SvgArt(const QString& file, QSizeF size, QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    QString file() const { return m_file; }
    static QSvgRenderer* renderer(const QString& file);

private:
    QString m_file;
    QSvgRenderer* m_renderer = nullptr;
};
