#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class Keypad;

// An opener's wait for its own keypad. The number is applied only when it comes from the
// keypad that this wait opened, and the wait ends when that keypad closes, with a number or
// without one.
class KeypadWait : public QObject {
    Q_OBJECT
public:
    explicit KeypadWait(QObject* parent = nullptr);

    // Shows `kbd` and waits; `apply` runs once with the number that this keypad reports.
    void open(Keypad* kbd, std::function<void(int)> apply);
    bool isWaiting() const;
    void cancel();

signals:
    // The keypad closed without a number.
    void closedEmpty();

private:
    QPointer<Keypad> m_kbd;
    std::function<void(int)> m_apply;
};
