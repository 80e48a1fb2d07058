#pragma once

#include "platform/Node.h"

namespace Reading {

class PreviousButton;
class NextButton;
class LabelButton;

// The reading page selector: previous page, the chapter and verse-range label, next page.
class PageSelector : public Node {
    Q_OBJECT
public:
    PageSelector();

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;
    Q_INVOKABLE void show();
    // Leaves the step buttons' visibility alone: the next button still tells whether a next
    // page exists.
    Q_INVOKABLE void hide();

private:
    PreviousButton* m_previousButton = nullptr;
    LabelButton* m_labelButton = nullptr;
    NextButton* m_nextButton = nullptr;
};

} // namespace Reading
