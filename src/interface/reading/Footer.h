#pragma once

#include "platform/Node.h"

class Recitation;

namespace Reading {

// The reading screen's footer: back, audio, the three text languages, share, play and speed.
class Footer : public Node {
    Q_OBJECT
public:
    explicit Footer(Recitation& player);

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

private:
    // A tile stands behind a slot only while a button is shown in it.
    void updateTiles();
    bool m_tiles = false;
};

} // namespace Reading
