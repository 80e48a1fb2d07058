#pragma once

#include "platform/Node.h"

class PressAction;
class Recitation;

namespace Reading {

class SeekBar;
class PlayerStatus;

// The recitation player: the status cover while a recording is fetched, the seek bar while it
// plays. Hidden until the audio button opens it.
class Player : public Node {
    Q_OBJECT
public:
    explicit Player(Recitation& player);

    void init() override;

    PlayerStatus* cover() const { return m_cvr; }
    SeekBar* bar() const { return m_bar; }

private:
    // Past the seek bar and its knob, inside the inner rule of the cartouche's pointed end.
    static constexpr QSizeF DOWNLOADS_KEY{30, 30};
    static constexpr QPointF DOWNLOADS_POS{520, 39};

    SeekBar* m_bar = nullptr;
    Node* m_downloads = nullptr;
    PressAction* m_downloadsPress = nullptr;
    PlayerStatus* m_cvr = nullptr;
};

} // namespace Reading
