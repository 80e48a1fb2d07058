#pragma once

#include "platform/Node.h"

// The loading cover: full screen, with the visual states "fa" and "en".
class Loading : public Node {
    Q_OBJECT
public:
    Loading();
    // Shows the cover in the interface language.
    void show();
    void hide();
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
};
