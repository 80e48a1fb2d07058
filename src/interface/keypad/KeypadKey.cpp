/*
 * Turns a press and a release on one key into a delayed action. A press marks the key as down and
 * shows its look on the shared mask; a release, or the pointer leaving, undoes both and starts the
 * timer that runs the action. key sends a keyboard press down the same path, and turnOn and
 * turnOff decide whether presses are taken.
 */
#include "interface/keypad/KeypadKey.h"

#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/Fonts.h"
#include "services/Language.h"

#include <QTimer>

namespace {
constexpr int ACTION_DELAY_MS = 100;
}

KeypadKey::KeypadKey(const QString& name, QSizeF size)
    : Node(name) {
    setSize(size);
    connect(this, &Node::pressed, this, &KeypadKey::onPressed);
    connect(this, &Node::released, this, &KeypadKey::onUp);
    connect(this, &Node::left, this, &KeypadKey::onUp);
    const int d = digit();
    if (d < 0)
        return;
    const QString text = QString::number(d);
    // The fonts carry the design: both states hold the same digit, drawn in either script's
    // title face.
    m_fa = new TextField(size, this);
    m_fa->setMultiline(false);
    m_fa->setText(text);
    m_fa->setPos(0, 8);
    m_en = new TextField(size, this);
    m_en->setMultiline(false);
    m_en->setText(text);
    m_en->setPos(0, 20);
    addState(Language::FA, m_fa);
    addState(Language::EN, m_en);
    Fonts::setFont(Language::FA, m_fa, Fonts::TITR, 64, 0, Colours::Zersh_H, Alignment::C, 0, false,
                   false, true);
    Fonts::setFont(Language::EN, m_en, Fonts::FRANKLIN, 58, 0, Colours::Zersh_H, Alignment::C, 0,
                   false, false, true);
}

int KeypadKey::digit() const {
    const QString name = objectName();
    // Only a name of four characters such as btn7 passes; btnOk and btnClr are longer and give -1.
    if (!name.startsWith(QLatin1String("btn")) || name.size() != 4 || !name.back().isDigit())
        return -1;
    return name.back().digitValue();
}

void KeypadKey::setLanguage(const QString& language) {
    if (digit() >= 0)
        setState(language == Language::FA ? Language::FA : Language::EN);
}

void KeypadKey::turnOn() {
    m_on = true;
    setTouchable(true);
    setHandCursor(true);
}

void KeypadKey::turnOff() {
    m_on = false;
    setTouchable(false);
    // A press held at this moment is dropped: with m_down cleared, its release starts no timer.
    // Timers already running are not stopped.
    if (m_down) {
        m_down = false;
        if (m_mask)
            m_mask->gotoFirstState();
    }
}

bool KeypadKey::key() {
    if (!m_on || !isVisible() || !scene())
        return false;
    onPressed();
    onUp();
    return true;
}

void KeypadKey::onPressed() {
    if (!m_on)
        return;
    m_down = true;
    if (m_mask)
        m_mask->setState(objectName());
}

void KeypadKey::onUp() {
    // One press may bring both released and left; the first clears m_down, so the second does not
    // act again.
    if (!m_down)
        return;
    m_down = false;
    if (m_mask)
        m_mask->gotoFirstState();
    // The key is the timer's context, so a deleted key never acts. A key turned off in the
    // meantime still does, which is why the action itself has to check whether it may run.
    QTimer::singleShot(ACTION_DELAY_MS, this, [this] {
        if (m_action)
            m_action();
        emit acted();
    });
}
