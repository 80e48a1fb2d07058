#pragma once

#include "platform/Node.h"

namespace hme {

class BtnL;
class BtnR;
class TxtMc;

// The chapter-page selector under the chapter list: the two arrows and the label.
class SelPge : public Node {
    Q_OBJECT
public:
    SelPge();
    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

private:
    BtnL* m_btnL = nullptr;
    BtnR* m_btnR = nullptr;
    TxtMc* m_txtMc = nullptr;
};

} // namespace hme
