/*
 * Ties one keypad at a time to a callback for its number: open() drops the earlier wait, and a
 * close, even with an empty entry, ends the current one.
 */
#include "app/_numKbd/KbdWait.h"

#include "app/_numKbd/NumKbd.h"

KbdWait::KbdWait(QObject* parent)
    : QObject(parent) {}

void KbdWait::open(NumKbd* kbd, std::function<void(int)> apply) {
    cancel();
    if (!kbd)
        return;
    m_kbd = kbd;
    m_apply = std::move(apply);
    connect(kbd, &NumKbd::closed, this, [this](int number) {
        if (!m_kbd)
            return;
        // cancel() empties m_apply, so the callback is moved out first.
        auto apply = std::move(m_apply);
        cancel();
        if (number == 0)
            emit closedEmpty();
        else if (apply)
            apply(number);
    });
    kbd->show();
}

void KbdWait::cancel() {
    if (m_kbd)
        disconnect(m_kbd, nullptr, this, nullptr);
    m_kbd = nullptr;
    m_apply = nullptr;
}

bool KbdWait::isWaiting() const {
    return !m_kbd.isNull();
}
