/*
 * Shows which chapter and verses are on the page and lets the reader jump to a verse. update()
 * writes the label from the current selection and language, then fitInk() adjusts its size and
 * height. A press opens the keypad; the chosen verse is turned into a page in the selection, and
 * the body's update() leads back through the page selector to update() here. The selection is thus
 * the one source for both the label and the text.
 */
#include "interface/reading/LabelButton.h"

#include "interface/keypad/Keypad.h"
#include "interface/keypad/KeypadWait.h"
#include "interface/reading/Body.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/shared/PartServices.h"
#include "interface/shared/SelectorLabel.h"
#include "platform/Announcement.h"
#include "platform/PressAction.h"
#include "platform/TextField.h"
#include "services/Quran.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QPointer>

#include <cmath>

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

QString LabelButton::label(const DataSet& data, int chapter, int page, const QString& language) {
    return SelectorLabel::text(data, chapter, page, language);
}

void LabelButton::update() {
    // Kept before the label is overwritten, to tell a changed label from a repeated one.
    const QString before = m_field->text();
    // The last two arguments are the horizontal limits: 14 + 8 = 22 and 322 - 8 = 314.
    SelectorLabel::write(m_field, servicesOf(this).data(),
                         static_cast<int>(selectionOf(this).chapter),
                         static_cast<int>(selectionOf(this).page), settingsOf(this).language,
                         DIAMOND_START + MARGIN, DIAMOND_END - MARGIN);
    fitInk();
    // A new label on the shown screen (the page turned) is told to screen readers; the first
    // one comes with the screen.
    if (!before.isEmpty() && m_field->text() != before && isVisible())
        Announcement::say(m_field->text());
}

void LabelButton::fitInk() {
    // Measures the drawn letters, not the line box; with no ink there is nothing to fit, and the
    // height is used as a divisor below.
    QRectF ink = m_field->ink();
    if (ink.isEmpty())
        return;
    // A label whose letters reach higher or lower than the band allows is set smaller, only as
    // much as it needs.
    TextFormat format = m_field->baseFormat();
    const qreal room = INK_BOTTOM - INK_TOP;
    // The room is 38 - 7 = 31. At size 30 with ink 40 high, 30 * 31 / 40 is 23.25, so the first
    // try is 23 + 1 = 24, never below MIN_FIT_SIZE.
    if (ink.height() > room) {
        // Near the size that fits at once; the ink does not shrink quite in proportion.
        format.size = qMax(MIN_FIT_SIZE, std::floor(format.size * room / ink.height()) + 1);
        m_field->setText(m_field->text(), format);
        ink = m_field->ink();
    }
    // Goes down one size at a time and measures again; at MIN_FIT_SIZE it stops even if the ink is
    // still too high.
    while (ink.height() > room && format.size > MIN_FIT_SIZE) {
        format.size -= 1;
        m_field->setText(m_field->text(), format);
        ink = m_field->ink();
    }
    // Moves the ink's centre to 22.5, the middle of the band. The shift is relative to the present
    // position, so repeating it does not make the label drift.
    m_field->setY(m_field->y() + (INK_TOP + INK_BOTTOM) / 2 -
                  m_field->mapToParent(ink.center()).y());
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
    const int chapter = static_cast<int>(selectionOf(this).chapter);
    const DataSet& data = screen->services().data();
    auto* keypad =
        new Keypad(screen, SelectorLabel::verseTitle(data, chapter, settingsOf(this).language), 0,
                   1, Quran::verseCount(chapter));
    // The answer comes later, when the screen may be gone, hence the QPointer. The chapter is
    // captured by value, so the verse is looked up in the chapter whose verse count the keypad was
    // given.
    m_wait->open(keypad, [chapter, &data, reading = QPointer<ReadingScreen>(screen)](int verse) {
        if (!reading)
            return;
        reading->services().selection().page =
            static_cast<uint32_t>(QuranPages::verseChapterPage(data, chapter, verse));
        reading->body()->update();
    });
}

} // namespace Reading
