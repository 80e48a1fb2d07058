#pragma once

#include "platform/Node.h"

class TextField;

namespace Home {

class PreviousButton;
class NextButton;
class LabelButton;

// The chapter-page selector under the chapter list: the two arrows and the label, with a tag
// over the label when a juz begins on the page.
class PageSelector : public Node {
    Q_OBJECT
public:
    PageSelector();
    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

    // The juz tag; empty on a page where no juz begins.
    TextField* juzTag() const { return m_juzTag; }

private:
    void setJuzTag();

    PreviousButton* m_previousButton = nullptr;
    NextButton* m_nextButton = nullptr;
    LabelButton* m_labelButton = nullptr;
    TextField* m_juzTag = nullptr;
};

} // namespace Home
