#pragma once

#include "platform/Node.h"

class ScrollArea;
class SvgArt;

namespace Home {

class ChapterList;
class PageSelector;

// The body: the chapter list in its scroll area, and the chapter-page selector under it.
class Body : public Node {
    Q_OBJECT
public:
    PageSelector* selector() const { return m_pageSelector; }
    // The list's frame, drawn under the rows.
    SvgArt* frameArt() const { return m_frameArt; }
    // The frame's edge, drawn over the rows.
    SvgArt* edgeArt() const { return m_edgeArt; }
    Body();
    void init() override;
    void update() override { update(false); }
    void update(bool movY);
    void activate() override;
    void deactivate() override;
    // Fills the chapter list before the controls are set up, for the entry animation.
    void showRows();

private:
    ChapterList* m_chapterList = nullptr;
    PageSelector* m_pageSelector = nullptr;
    ScrollArea* m_scroller = nullptr;
    SvgArt* m_frameArt = nullptr;
    SvgArt* m_edgeArt = nullptr;
};

} // namespace Home
