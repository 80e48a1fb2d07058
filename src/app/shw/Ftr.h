#pragma once

#include "platform/Node.h"

class AudPlayer;

namespace shw {

// The reading screen's footer: back, audio, the three text languages, share, play and speed.
class Ftr : public Node {
    Q_OBJECT
public:
    explicit Ftr(AudPlayer& player);

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

private:
    // A tile stands behind a slot only while a button is shown in it.
    void updateTiles();
    bool m_tiles = false;
};

} // namespace shw
