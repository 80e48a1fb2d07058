#pragma once

#include "platform/Node.h"

class AudPlayer;

namespace shw {

class Bar;
class Cvr;

// The recitation player: the status cover while a recording is fetched, the seek bar while it
// plays. Hidden until the audio button opens it.
class Player : public Node {
    Q_OBJECT
public:
    explicit Player(AudPlayer& player);

    void init() override;
    Q_INVOKABLE void show();
    Q_INVOKABLE void hide();

    Cvr* cover() const { return m_cvr; }
    Bar* bar() const { return m_bar; }

private:
    Bar* m_bar = nullptr;
    Cvr* m_cvr = nullptr;
};

} // namespace shw
