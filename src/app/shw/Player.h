#pragma once

#include "platform/Node.h"

namespace shw {

// The recitation player: the status cover while a recording is fetched, the seek bar while it
// plays. Hidden until the audio button opens it.
class Player : public Node {
    Q_OBJECT
public:
    Player();

    void init() override;
    Q_INVOKABLE void show();
    Q_INVOKABLE void hide();
};

} // namespace shw
