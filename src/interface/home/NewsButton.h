#pragma once

#include "platform/Node.h"

class PressAction;
class QSequentialAnimationGroup;

namespace Home {

// The news button: appears only when news is offered, wobbles while it waits, and opens the
// news panel on the press itself.
class NewsButton : public Node {
    Q_OBJECT
public:
    NewsButton();

    void init() override;
    void activate() override;
    void deactivate() override;
    void reveal();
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

} // namespace Home
