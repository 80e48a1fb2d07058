#pragma once

#include "platform/Node.h"

class TextField;

// One key of the numeric keypad. Digit keys carry their digit in the states "fa" and "en"
// (Persian title font or Latin font); the clear and OK keys carry artwork only.
class KbdKey : public Node {
    Q_OBJECT
public:
    KbdKey(const QString& name, QSizeF size);

    // The digit of a digit key, the last character of its name; -1 for the other keys.
    int digit() const;
    void setLng(const QString& lng);

private:
    TextField* m_fa = nullptr;
    TextField* m_en = nullptr;
};
