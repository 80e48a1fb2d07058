#pragma once

#include "platform/Node.h"

#include <QImage>
#include <QTransform>

#include <future>

// The loading cover: full screen, with the visual states "fa" and "en".
class Loading : public Node {
    Q_OBJECT
public:
    Loading();
    // Shows the cover in the interface language.
    void show();
    void hide();
    // Starts drawing the cover's rosette on a thread of its own, for a cover painted through
    // `device` (the scene to device pixels transform). A first frame painted that way copies
    // it; any other paints it itself.
    void prerender(const QTransform& device);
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
