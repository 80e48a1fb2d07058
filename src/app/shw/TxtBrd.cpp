/*
 * Sets the page text inside a vertical scroll area of the board's own size and passes the node's
 * calls on to both. Activation turns scrolling on first, then has the text load the current page
 * again, which also puts it back at its top.
 */
#include "app/shw/TxtBrd.h"

#include "app/shw/TextMc.h"
#include "platform/ScrollArea.h"

namespace shw {

TxtBrd::TxtBrd()
    : Node(QStringLiteral("txtBrd")) {
    setSize(SIZE);
    auto* scroller = add(new ScrollArea(SIZE, Qt::Vertical), QStringLiteral("scroller"));
    scroller->setClipInset(FRAME_BAND, FRAME_BAND);
    auto* text = new TextMc();
    // The other methods find the text by this name, so both must change together.
    text->setObjectName(QStringLiteral("textMc"));
    scroller->setContent(text);
}

void TxtBrd::init() {
    child<TextMc>(QStringLiteral("textMc"))->init();
}

void TxtBrd::update() {
    child<TextMc>(QStringLiteral("textMc"))->update();
}

void TxtBrd::activate() {
    child<ScrollArea>(QStringLiteral("scroller"))->scrollOn();
    child<TextMc>(QStringLiteral("textMc"))->activate();
}

void TxtBrd::deactivate() {
    child<ScrollArea>(QStringLiteral("scroller"))->scrollOff();
    child<TextMc>(QStringLiteral("textMc"))->deactivate();
}

void TxtBrd::hide() {
    setVisible(false);
}

} // namespace shw
