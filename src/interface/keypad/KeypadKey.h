#pragma once

#include "platform/Node.h"

#include <QPointer>

#include <functional>

class TextField;

// One key of the numeric keypad. Digit keys carry their digit in the states "fa" and "en"
// (Persian title font or Latin font); the clear and OK keys carry artwork only. A key acts 100 ms
// after each release, every release on its own, so two quick taps enter two digits.
class KeypadKey : public Node {
    Q_OBJECT
public:
    KeypadKey(const QString& name, QSizeF size);

    // The digit of a digit key, the last character of its name; -1 for the other keys.
    int digit() const;
    void setLanguage(const QString& language);

    // The pressed look goes to the state of `mask` named after the key.
    void setMask(Node* mask) { m_mask = mask; }
    void setAction(std::function<void()> action) { m_action = std::move(action); }
    void turnOn();
    void turnOff();
    bool isOn() const { return m_on; }
    // A key of the keyboard standing for a tap on this key: false when a tap would not be taken.
    bool key();

signals:
    // The key's action has run.
    void acted();

private:
    void onPressed();
    void onUp();

    QPointer<Node> m_mask;
    std::function<void()> m_action;
    bool m_on = false;
    bool m_down = false;
    TextField* m_fa = nullptr;
    TextField* m_en = nullptr;
};
