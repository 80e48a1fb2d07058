#pragma once

#include "platform/Node.h"

namespace shw {

class BtnL;
class BtnR;
class TxtMc;

// The reading page selector: previous page, the chapter and verse-range label, next page.
class SelPge : public Node {
    Q_OBJECT
public:
    SelPge();

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;
    Q_INVOKABLE void show();
    // Leaves the step buttons' visibility alone: the next button still tells whether a next
    // page exists.
    Q_INVOKABLE void hide();

private:
    BtnL* m_btnL = nullptr;
    TxtMc* m_txtMc = nullptr;
    BtnR* m_btnR = nullptr;
};

} // namespace shw
