#include "app/shw/TxtMc.h"

#include "app/_numKbd/KbdWait.h"
#include "app/_numKbd/NumKbd.h"
#include "app/SelectorLabel.h"
#include "app/shw/Bdy.h"
#include "app/shw/Shw.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Sel.h"
#include "platform/PressAction.h"
#include "platform/TextField.h"

#include <QPointer>

namespace shw {

TxtMc::TxtMc()
    : Node(QStringLiteral("txtMc")) {
    setSize(SIZE);
    m_field = add(new TextField(SIZE), QStringLiteral("txt"));
    m_field->setMultiline(false);
    m_press = new PressAction(this, [this] { openKeypad(); });
    m_wait = new KbdWait(this);
}

void TxtMc::init() {
    setHandCursor(true);
    update();
}

QString TxtMc::label(int chapter, int page) {
    return SelectorLabel::text(chapter, page);
}

void TxtMc::update() {
    SelectorLabel::show(m_field, static_cast<int>(Sel::chpNum), static_cast<int>(Sel::pgeNum));
}

QString TxtMc::text() const {
    return m_field->text();
}

void TxtMc::activate() {
    m_press->activate();
}

void TxtMc::deactivate() {
    m_press->deactivate();
}

void TxtMc::openKeypad() {
    auto* screen = qobject_cast<Shw*>(Screen::of(this));
    if (!screen)
        return;
    const int chapter = static_cast<int>(Sel::chpNum);
    auto* keypad =
        new NumKbd(screen, SelectorLabel::verseTitle(chapter), 0, 1, Qrn::ttlVer(chapter));
    m_wait->open(keypad, [chapter, reading = QPointer<Shw>(screen)](int verse) {
        if (!reading)
            return;
        Sel::pgeNum = static_cast<uint32_t>(PgeHelper::chpVerPge(chapter, verse));
        reading->bdy()->update();
    });
}

} // namespace shw
