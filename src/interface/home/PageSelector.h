#pragma once

#include "platform/Node.h"

namespace Home {

class PreviousButton;
class NextButton;
class LabelButton;

// The chapter-page selector under the chapter list: the two arrows and the label.
class PageSelector : public Node {
    Q_OBJECT
public:
    PageSelector();
    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

private:
    PreviousButton* m_previousButton = nullptr;
    NextButton* m_nextButton = nullptr;
    LabelButton* m_labelButton = nullptr;
};

} // namespace Home
