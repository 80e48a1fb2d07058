#include "interface/reading/LabelButton.h"

#include "interface/keypad/Keypad.h"
#include "interface/keypad/KeypadWait.h"
#include "interface/reading/Body.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/shared/PartServices.h"
#include "interface/shared/SelectorLabel.h"
#include "platform/PressAction.h"
#include "platform/TextField.h"
#include "services/Quran.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QPointer>

namespace Reading {

LabelButton::LabelButton()
    : Node(QStringLiteral("txtMc")) {
    setSize(SIZE);
    m_field = add(new TextField(SIZE), QStringLiteral("txt"));
    m_field->setMultiline(false);
    m_press = new PressAction(this, [this] { openKeypad(); });
    m_wait = new KeypadWait(this);
}

void LabelButton::init() {
    setHandCursor(true);
    update();
}

QString LabelButton::label(const DataSet& data, int chapter, int page, const QString& lng) {
    return SelectorLabel::text(data, chapter, page, lng);
}

void LabelButton::update() {
    SelectorLabel::write(m_field, servicesOf(this).data(),
                         static_cast<int>(selectionOf(this).chpNum),
                         static_cast<int>(selectionOf(this).pgeNum), settingsOf(this).lng);
}

QString LabelButton::text() const {
    return m_field->text();
}

void LabelButton::activate() {
    m_press->activate();
}

void LabelButton::deactivate() {
    m_press->deactivate();
}

void LabelButton::openKeypad() {
    auto* screen = qobject_cast<ReadingScreen*>(Screen::of(this));
    if (!screen)
        return;
    const int chapter = static_cast<int>(selectionOf(this).chpNum);
    const DataSet& data = screen->services().data();
    auto* keypad =
        new Keypad(screen, SelectorLabel::verseTitle(data, chapter, settingsOf(this).lng), 0, 1,
                   Quran::ttlVer(chapter));
    m_wait->open(keypad, [chapter, &data, reading = QPointer<ReadingScreen>(screen)](int verse) {
        if (!reading)
            return;
        reading->services().selection().pgeNum =
            static_cast<uint32_t>(QuranPages::chpVerPge(data, chapter, verse));
        reading->bdy()->update();
    });
}

} // namespace Reading
