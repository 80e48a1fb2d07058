/*
 * Ties one callback to one keypad: open drops any earlier wait, connects to the new keypad and
 * shows it.
 */
#include "interface/keypad/KeypadWait.h"

#include "interface/keypad/Keypad.h"

KeypadWait::KeypadWait(QObject* parent)
    : QObject(parent) {}

void KeypadWait::open(Keypad* kbd, std::function<void(int)> apply) {
    cancel();
    if (!kbd)
        return;
    m_kbd = kbd;
    m_apply = std::move(apply);
    connect(kbd, &Keypad::closed, this, [this](int number) {
        if (!m_kbd)
            return;
        // Moved out first because cancel clears m_apply. The wait ends before the call, so the
        // callback may open another keypad on it.
        auto apply = std::move(m_apply);
        cancel();
        if (number == 0)
            emit closedEmpty();
        else if (apply)
            apply(number);
    });
    kbd->open();
}

void KeypadWait::cancel() {
    if (m_kbd)
        disconnect(m_kbd, nullptr, this, nullptr);
    m_kbd = nullptr;
    m_apply = nullptr;
}

bool KeypadWait::isWaiting() const {
    return !m_kbd.isNull();
}
