#include "interface/home/Body.h"

#include "interface/home/ChapterList.h"
#include "interface/home/PageSelector.h"
#include "platform/ScrollArea.h"
#include "platform/SvgArt.h"

namespace Home {

namespace {
constexpr qreal LIST_MARGIN = 25;
} // namespace

Body::Body()
    : Node(QStringLiteral("bdy")) {
    setSize({600, 680});
    m_frameArt = add(new SvgArt(QStringLiteral("hme_list.svg"), {560, 590}),
                     QStringLiteral("frame"), {20, 0});
    m_chapterList = add(new ChapterList(), QStringLiteral("selChp"));
    m_scroller = add(new ScrollArea({544, 590}), QStringLiteral("scroller"), {28, 0});
    // Row 1 at rest near the top, and row 114 as far from the bottom when scrolled to the
    // end, both clear of the frame's edge; the list's own jumps move the same content.
    m_chapterList->list()->setPos(0, LIST_MARGIN);
    m_scroller->setContent(m_chapterList->list());
    m_scroller->setEndMargin(LIST_MARGIN);
    // The frame's edge is drawn over the clipped rows.
    m_edgeArt = add(new SvgArt(QStringLiteral("hme_list_edge.svg"), {560, 590}),
                    QStringLiteral("edge"), {20, 0});
    m_pageSelector = add(new PageSelector(), QStringLiteral("selPge"), {20, 598});
}

void Body::init() {
    m_chapterList->init();
    m_pageSelector->init();
}

void Body::showRows() {
    m_chapterList->init();
}

void Body::update(bool movY) {
    m_chapterList->update(movY);
    m_pageSelector->update();
}

void Body::activate() {
    m_scroller->scrollOn();
    m_chapterList->activate();
    m_pageSelector->activate();
}

void Body::deactivate() {
    m_scroller->scrollOff();
    m_chapterList->deactivate();
    m_pageSelector->deactivate();
}

} // namespace Home
