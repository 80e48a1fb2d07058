#pragma once

#include "platform/Node.h"

#include <QImage>
#include <QTransform>

#include <future>

// The loading cover: full screen, with the visual states "fa" and "en".
class LoadingCover : public Node {
    Q_OBJECT
public:
    LoadingCover();
    // Shows the cover in the interface language.
    void appear();
    void disappear();
    // Starts drawing the cover's rosette on the start worker's thread, for a cover painted
    // through `device` (the scene to device pixels transform). A paint that way copies it once
    // it is ready; any other paint, or one that comes first, draws it in place.
    void prerender(const QTransform& device);
    // Whether a rosette drawn ahead is ready to be copied.
    bool hasArt() const;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    struct Art {
        QTransform device;
        QImage image; // device pixels
        QPoint at;    // where the image's top left corner lies, in device pixels
    };
    static Art drawArt(const QTransform& device);

    std::shared_future<Art> m_art;
};
