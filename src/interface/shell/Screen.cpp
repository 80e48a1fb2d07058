#include "interface/shell/Screen.h"

#include "interface/shell/Shell.h"

Screen::Screen(const QString& key, Services& services)
    : Node(key)
    , m_services(services) {
    setSize({600, 1000});
    // Parts that enter from beyond the surface's edges stay out of sight in the window's
    // margins around it.
    setFlag(ItemClipsChildrenToShape, true);
}

Screen* Screen::of(const QGraphicsItem* item) {
    for (const QGraphicsItem* at = item; at; at = at->parentItem()) {
        if (auto* screen =
                qobject_cast<Screen*>(const_cast<QGraphicsItem*>(at)->toGraphicsObject()))
            return screen;
    }
    return nullptr;
}
