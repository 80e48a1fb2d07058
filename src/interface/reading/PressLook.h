#pragma once

#include "platform/Node.h"

namespace Reading {

// The pressed look of the screen's buttons: one state per button, named after it, drawing a
// glow over that button; the first state shows none. It never takes touches.
class PressLook : public Node {
    Q_OBJECT
public:
    static inline const QString NONE = QStringLiteral("none");

    PressLook();

    static constexpr int SLOTS = 5;
    // Centre of a footer button's slot, by the button's name or by the slot's index.
    static qreal slotX(const QString& button);
    static qreal slotX(int slot);
};

} // namespace Reading
