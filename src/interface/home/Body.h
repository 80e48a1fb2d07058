#pragma once

#include "platform/Node.h"

class ScrollArea;

namespace Home {

class ChapterList;
class PageSelector;

// The body: the chapter list in its scroll area, and the chapter-page selector under it.
class Body : public Node {
    Q_OBJECT
public:
    PageSelector* selector() const { return m_pageSelector; }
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
};

} // namespace Home
