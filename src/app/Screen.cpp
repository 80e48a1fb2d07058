#include "app/Screen.h"

Screen::Screen(const QString& key, Services& services)
    : Node(key)
    , m_services(services) {
    setSize({600, 1000});
    // Parts that enter from beyond the surface's edges stay out of sight in the window's
    // margins around it.
    setFlag(ItemClipsChildrenToShape, true);
}

Screen* Screen::of(const QGraphicsItem* part) {
    for (const QGraphicsItem* item = part; item; item = item->parentItem()) {
        if (auto* screen = qobject_cast<const Screen*>(item->toGraphicsObject()))
            return const_cast<Screen*>(screen);
    }
    return nullptr;
}
