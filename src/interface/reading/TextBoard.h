#pragma once

#include "platform/Node.h"

class ScrollArea;

namespace Reading {

class PageTextBlock;

// The text board: the page text in a touch scroll area with momentum.
class TextBoard : public Node {
    Q_OBJECT
public:
    static constexpr QSizeF SIZE{560, 770};
    static constexpr QPointF POS{20, 116};
    // The page's frame and its corner pieces lie over this much of the board's top and bottom:
    // the scrolled text is not drawn there.
    static constexpr qreal FRAME_BAND = 18;

    TextBoard();

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;
    PageTextBlock* text() const { return m_text; }

private:
    ScrollArea* m_scroller = nullptr;
    PageTextBlock* m_text = nullptr;
};

} // namespace Reading
