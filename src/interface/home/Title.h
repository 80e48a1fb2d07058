#pragma once

#include "platform/Node.h"

class QPropertyAnimation;
class TextField;

namespace Home {

// The product name at the top of the home screen.
class Title : public Node {
    Q_OBJECT
public:
    Title();
    void init() override;
    void update() override;
    TextField* field() const { return m_field; }

private:
    TextField* m_field = nullptr;
    QPropertyAnimation* m_fade = nullptr;
};

} // namespace Home
