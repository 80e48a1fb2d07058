#pragma once

#include "platform/Node.h"

class PageText;

namespace Reading {

// The page text, as wide as the board and as tall as its text.
class PageTextBlock : public Node {
    Q_OBJECT
public:
    PageTextBlock();

    void init() override;
    void update() override;
    void activate() override { update(); }
    void deactivate() override {}
    void setFont();

    PageText* field() const { return m_field; }
    // The text as shown: the page, one space and a line break.
    Q_INVOKABLE QString text() const;

    // Room above the first line: the baseline shift raises the text, and its marks, the pause
    // signs standing highest, must clear the frame's band at the board's top, where the scroll
    // area draws no text.
    static constexpr qreal TOP = 42;
    static constexpr qreal BOTTOM = 24;

private:
    void applyRow();
    void fitToText();
    PageText* m_field = nullptr;
    QString m_formatKey;
};

} // namespace Reading
