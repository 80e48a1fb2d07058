#pragma once

#include "platform/Node.h"

class ScrollArea;

namespace hme {

class SelChp;
class SelPge;

// The body: the chapter list in its scroll area, and the chapter-page selector under it.
class Bdy : public Node {
    Q_OBJECT
public:
    SelPge* selector() const { return m_selPge; }
    Bdy();
    void init() override;
    void update() override { update(false); }
    void update(bool movY);
    void activate() override;
    void deactivate() override;
    // Fills the chapter list before the controls are set up, for the entry animation.
    void showRows();

private:
    SelChp* m_selChp = nullptr;
    SelPge* m_selPge = nullptr;
    ScrollArea* m_scroller = nullptr;
};

} // namespace hme
