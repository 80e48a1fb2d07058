/*
 * Turns press, release and leave events on a keypad key into one delayed action. onPressed() marks
 * the key down and shows its look on m_mask; onUp(), for a release or a leave alike, clears both
 * and starts the timer. Presses count only while m_on is set, and key() makes the same pair of
 * calls without a pointer.
 */
#include "app/_numKbd/KbdKey.h"

#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "platform/TextField.h"

#include <QTimer>

namespace {
constexpr int ACTION_DELAY_MS = 100;
}

KbdKey::KbdKey(const QString& name, QSizeF size)
    : Node(name) {
    setSize(size);
    connect(this, &Node::pressed, this, &KbdKey::onPressed);
    connect(this, &Node::released, this, &KbdKey::onUp);
    connect(this, &Node::left, this, &KbdKey::onUp);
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
    addState(Lng::FA, m_fa);
    addState(Lng::EN, m_en);
    Fnt::setFont(Lng::FA, m_fa, Fnt::TITR, 64, 0, Col::Zersh_H, Aln::C, 0, false, false, true);
    Fnt::setFont(Lng::EN, m_en, Fnt::FRANKLIN, 58, 0, Col::Zersh_H, Aln::C, 0, false, false, true);
}

// "btn7" gives 7; the name must be "btn" and exactly one digit, so "btn10" gives -1 like the keys
// without a digit.
int KbdKey::digit() const {
    const QString name = objectName();
    if (!name.startsWith(QLatin1String("btn")) || name.size() != 4 || !name.back().isDigit())
        return -1;
    return name.back().digitValue();
}

void KbdKey::setLng(const QString& lng) {
    if (digit() >= 0)
        setState(lng == Lng::FA ? Lng::FA : Lng::EN);
}

void KbdKey::turnOn() {
    m_on = true;
    setTouchable(true);
    setHandCursor(true);
}

void KbdKey::turnOff() {
    m_on = false;
    setTouchable(false);
    // Dropping m_down here makes a release that follows do nothing, and the mask doesn't stay in
    // its pressed look.
    if (m_down) {
        m_down = false;
        if (m_mask)
            m_mask->gotoFirstState();
    }
}

bool KbdKey::key() {
    if (!m_on || !isVisible() || !scene())
        return false;
    onPressed();
    onUp();
    return true;
}

void KbdKey::onPressed() {
    if (!m_on)
        return;
    m_down = true;
    if (m_mask)
        m_mask->setState(objectName());
}

void KbdKey::onUp() {
    if (!m_down)
        return;
    m_down = false;
    if (m_mask)
        m_mask->gotoFirstState();
    // The key is the timer's context object, so deleting the key within the 100 ms cancels the
    // action.
    QTimer::singleShot(ACTION_DELAY_MS, this, [this] {
        if (m_action)
            m_action();
        emit acted();
    });
}
