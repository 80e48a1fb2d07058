/*
 * Holds the page text in a vertical scroll area and passes the life cycle calls on, with scrolling
 * and the text switched on and off together.
 */
#include "interface/reading/TextBoard.h"

#include "interface/reading/PageTextBlock.h"
#include "platform/ScrollArea.h"

namespace Reading {

TextBoard::TextBoard()
    : Node(QStringLiteral("txtBrd")) {
    setSize(SIZE);
    m_scroller = add(new ScrollArea(SIZE, Qt::Vertical), QStringLiteral("scroller"));
    m_scroller->setClipInset(FRAME_BAND, FRAME_BAND);
    m_text = new PageTextBlock();
    // ShareButton looks the text up from the screen by this name, so the two must stay equal.
    m_text->setObjectName(QStringLiteral("textMc"));
    m_scroller->setContent(m_text);
}

void TextBoard::init() {
    m_text->init();
}

void TextBoard::update() {
    m_text->update();
}

void TextBoard::activate() {
    m_scroller->scrollOn();
    m_text->activate();
}

void TextBoard::deactivate() {
    m_scroller->scrollOff();
    m_text->deactivate();
}

} // namespace Reading
