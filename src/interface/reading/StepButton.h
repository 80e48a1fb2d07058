#pragma once

#include "platform/Node.h"

class PressAction;

namespace Reading {

// A page step button: moves the selection one chapter page back or on, never beyond the
// chapter. It is shown only while the page it leads to exists.
class StepButton : public Node {
    Q_OBJECT
public:
    StepButton(const QString& name, const QString& art, int delta);

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;
    Q_INVOKABLE void reveal();
    Q_INVOKABLE void conceal();

    // The page the step leads to, when it exists.
    bool hasTarget() const;
    bool isShown() const;

private:
    void step();
    PressAction* m_press = nullptr;
    int m_delta;
};

} // namespace Reading
