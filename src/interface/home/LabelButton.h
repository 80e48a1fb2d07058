#pragma once

#include "interface/home/Button.h"

class DataSet;
class KeypadWait;
class TextField;

namespace Home {

// The selector's label: the chapter's name and the verse range of the chapter page. A tap opens
// the verse keypad.
class LabelButton : public Button {
    Q_OBJECT
public:
    LabelButton();
    void update() override;
    TextField* field() const { return m_field; }

protected:
    void act() override;

private:
    TextField* m_field = nullptr;
    KeypadWait* m_wait = nullptr;
};

} // namespace Home
