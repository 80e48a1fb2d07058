#pragma once

#include "platform/Node.h"

class AudPlayer;

namespace shw {

// The reading screen's body: the text board, the page selector, the player and the wait cover.
class Bdy : public Node {
    Q_OBJECT
public:
    explicit Bdy(AudPlayer& player);

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;
};

} // namespace shw
