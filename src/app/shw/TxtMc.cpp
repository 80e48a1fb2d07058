#include "app/shw/TxtMc.h"

#include "app/_numKbd/KbdWait.h"
#include "app/_numKbd/NumKbd.h"
#include "app/PartServices.h"
#include "app/SelectorLabel.h"
#include "app/shw/Bdy.h"
#include "app/shw/Shw.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"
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

QString TxtMc::label(const DataSet& data, int chapter, int page, const QString& lng) {
    return SelectorLabel::text(data, chapter, page, lng);
}

void TxtMc::update() {
    SelectorLabel::show(m_field, servicesOf(this).data(),
                        static_cast<int>(selectionOf(this).chpNum),
                        static_cast<int>(selectionOf(this).pgeNum), settingsOf(this).lng);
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
    const int chapter = static_cast<int>(selectionOf(this).chpNum);
    const DataSet& data = screen->services().data();
    auto* keypad = new NumKbd(screen, SelectorLabel::verseTitle(data, chapter, settingsOf(this).lng),
                              0, 1, Qrn::ttlVer(chapter));
    m_wait->open(keypad, [chapter, &data, reading = QPointer<Shw>(screen)](int verse) {
        if (!reading)
            return;
        reading->services().selection().pgeNum =
            static_cast<uint32_t>(PgeHelper::chpVerPge(data, chapter, verse));
        reading->bdy()->update();
    });
}

} // namespace shw
