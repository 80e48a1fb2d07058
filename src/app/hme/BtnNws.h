#pragma once

#include "platform/Node.h"

class PressAction;
class QSequentialAnimationGroup;

namespace hme {

// The news button: appears only when news is offered, wobbles while it waits, and opens the
// news panel on the press itself.
class BtnNws : public Node {
    Q_OBJECT
public:
    BtnNws();

    void init() override;
    void activate() override;
    void deactivate() override;
    void show();
    bool isActive() const { return m_active; }

private:
    void onPress();
    void open();

    PressAction* m_press = nullptr;
    QSequentialAnimationGroup* m_appear = nullptr;
    QSequentialAnimationGroup* m_squeeze = nullptr;
    Node* m_star = nullptr;
    bool m_active = false;
};

} // namespace hme
