#pragma once

#include "interface/home/Button.h"

namespace Home {

// An arrow of the chapter-page selector: shown only where it can step, and taking presses only
// while shown and active.
class Arrow : public Button {
    Q_OBJECT
public:
    Arrow(const QString& name, const QString& art);

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;
    void reveal();
    void conceal();

protected:
    // Whether the selection leaves room for this arrow's step.
    virtual bool canStep() const = 0;
    virtual void step() = 0;
    void act() override;

private:
    bool m_on = false;
};

} // namespace Home
