#pragma once

#include "app/hme/Btn.h"

class DataSet;
class KbdWait;
class TextField;

namespace hme {

// The selector's label: the chapter's name and the verse range of the chapter page. A tap opens
// the verse keypad.
class TxtMc : public Btn {
    Q_OBJECT
public:
    TxtMc();
    void update() override;
    TextField* field() const { return m_field; }

protected:
    void act() override;

private:
    TextField* m_field = nullptr;
    KbdWait* m_wait = nullptr;
};

} // namespace hme
