/*
 * Ties one keypad to the callback of its opener. open() ends any earlier wait, connects to the
 * number event and to closed(), and only then shows the keypad; both ways of ending go through
 * cancel().
 */
#include "app/_numKbd/KbdWait.h"

#include "app/_numKbd/NumKbd.h"
#include "ast/Evt.h"

KbdWait::KbdWait(QObject* parent)
    : QObject(parent) {}

void KbdWait::open(NumKbd* kbd, std::function<void(int)> apply) {
    cancel();
    if (!kbd)
        return;
    m_kbd = kbd;
    m_apply = std::move(apply);
    m_listener = Evt::e.listen(Evt::NumKey_DONE, this, [this] {
        if (!m_kbd || NumKbd::sending() != m_kbd)
            return;
        // Moved out before cancel() empties the members, so the callback may itself open another
        // keypad.
        auto apply = std::move(m_apply);
        const int number = Evt::dgt;
        cancel();
        if (apply)
            apply(number);
    });
    connect(kbd, &NumKbd::closed, this, [this](int number) {
        if (!m_kbd)
            return;
        cancel();
        if (number == 0)
            emit closedEmpty();
    });
    kbd->show();
}

void KbdWait::cancel() {
    m_listener.remove();
    if (m_kbd)
        disconnect(m_kbd, nullptr, this, nullptr);
    m_kbd = nullptr;
    m_apply = nullptr;
}

bool KbdWait::isWaiting() const {
    return !m_kbd.isNull();
}
