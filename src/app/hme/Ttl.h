#pragma once

#include "platform/Node.h"

class QPropertyAnimation;
class TextField;

namespace hme {

// The product name at the top of the home screen.
class Ttl : public Node {
    Q_OBJECT
public:
    Ttl();
    void init() override;
    void update() override;
    TextField* field() const { return m_field; }

private:
    TextField* m_field = nullptr;
    QPropertyAnimation* m_fade = nullptr;
};

} // namespace hme
