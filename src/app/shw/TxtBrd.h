#pragma once

#include "platform/Node.h"

namespace shw {

// The text board: the page text in a touch scroll area with momentum.
class TxtBrd : public Node {
    Q_OBJECT
public:
    static constexpr QSizeF SIZE{560, 770};
    static constexpr QPointF POS{20, 116};

    TxtBrd();

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;
    Q_INVOKABLE void hide();
};

} // namespace shw
