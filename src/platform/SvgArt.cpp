#include "platform/SvgArt.h"

#include "platform/Log.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

QSvgRenderer* SvgArt::renderer(const QString& file) {
    static QHash<QString, QSvgRenderer*> cache;
    auto it = cache.find(file);
    if (it != cache.end())
        return it.value();
    const QString path = file.startsWith(QLatin1Char(':')) ? file : QStringLiteral(":/art/") + file;
    auto* r = new QSvgRenderer(path);
    if (!r->isValid())
        MLOG << "Layout fault: no artwork " << path;
    cache.insert(file, r);
    return r;
}

SvgArt::SvgArt(const QString& file, QSizeF size, QGraphicsItem* parent)
    : Node(QString(), parent)
    , m_file(file)
    , m_renderer(renderer(file)) {
    setFlag(ItemHasNoContents, false);
    setSize(size);
    setCacheMode(DeviceCoordinateCache);
}

void SvgArt::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_renderer && m_renderer->isValid())
        m_renderer->render(painter, boundingRect());
}
