#pragma once

#include "platform/Node.h"

class Settings;
class Recitation;

namespace Reading {

class Player;
class PageSelector;
class TextBoard;

// The reading screen's body: the text board, the page selector, the player and the wait cover.
class Body : public Node {
    Q_OBJECT
public:
    Body(const Settings& settings, Recitation& player);

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

    PageSelector* selector() const { return m_selPge; }

private:
    TextBoard* m_txtBrd = nullptr;
    PageSelector* m_selPge = nullptr;
    Player* m_player = nullptr;
};

} // namespace Reading
