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

    PageSelector* selector() const { return m_pageSelector; }
    TextBoard* textBoard() const { return m_textBoard; }

private:
    TextBoard* m_textBoard = nullptr;
    PageSelector* m_pageSelector = nullptr;
    Player* m_player = nullptr;
};

} // namespace Reading
