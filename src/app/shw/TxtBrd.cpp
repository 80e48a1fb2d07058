/*
 * Puts the page text into a vertical scroll area of the board's size; switching the board on or
 * off does the same to scrolling and text together.
 */
#include "app/shw/TxtBrd.h"

#include "app/shw/TextMc.h"
#include "platform/ScrollArea.h"

namespace shw {

TxtBrd::TxtBrd()
    : Node(QStringLiteral("txtBrd")) {
    setSize(SIZE);
    m_scroller = add(new ScrollArea(SIZE, Qt::Vertical), QStringLiteral("scroller"));
    m_scroller->setClipInset(FRAME_BAND, FRAME_BAND);
    m_text = new TextMc();
    m_text->setObjectName(QStringLiteral("textMc"));
    m_scroller->setContent(m_text);
}

void TxtBrd::init() {
    m_text->init();
}

void TxtBrd::update() {
    m_text->update();
}

void TxtBrd::activate() {
    m_scroller->scrollOn();
    m_text->activate();
}

void TxtBrd::deactivate() {
    m_scroller->scrollOff();
    m_text->deactivate();
}

// Changes visibility only: scrolling stays on until deactivate() is called.
void TxtBrd::hide() {
    setVisible(false);
}

} // namespace shw
