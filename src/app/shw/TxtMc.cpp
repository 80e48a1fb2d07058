/*
 * Shows the selected chapter and page as a one-line label that also acts as a button. A press
 * opens a number keypad for a verse of that chapter; the verse entered is turned into its page,
 * which becomes the selected one, and the screen's body is updated. The label is not bound to the
 * selection, so a change shows only after update().
 */
#include "app/shw/TxtMc.h"

#include "app/_numKbd/KbdWait.h"
#include "app/_numKbd/NumKbd.h"
#include "app/shw/Bdy.h"
#include "app/shw/Shw.h"
#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/Dta.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/PageLabel.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Sel.h"
#include "ast/Stn.h"
#include "platform/PressAction.h"
#include "platform/TextField.h"

namespace shw {

namespace {
QString word(const QString& key) {
    return Dta::words.text(key + QLatin1Char('/') + Stn::lng);
}
} // namespace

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
    return PageLabel::of(chapter, page);
}

// The length picks the format, so that long labels fit the single line: 22 characters still take
// size 35 (FA) or 30, 23 take 30 or 25.
void TxtMc::update() {
    const QString text = label(static_cast<int>(Sel::chpNum), static_cast<int>(Sel::pgeNum));
    const bool fa = Stn::lng == Lng::FA;
    const QString& who = m_field->objectName();
    TextFormat format;
    if (text.size() > 22) {
        format = fa ? Fnt::format(who, Fnt::HOMA, 30, -2, Col::Zersh_M, Aln::C)
                    : Fnt::format(who, Fnt::FRANKLIN, 25, -25, Col::Zersh_M, Aln::C);
    } else {
        format = fa ? Fnt::format(who, Fnt::HOMA, 35, 0, Col::Zersh_M, Aln::C)
                    : Fnt::format(who, Fnt::FRANKLIN, 30, -22, Col::Zersh_M, Aln::C);
    }
    // Text and format together: the label is laid out once per step.
    m_field->setText(text, format);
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
    Shw* screen = Shw::current();
    if (!screen)
        return;
    // Taken once at the press and captured below, so the verse is resolved in the same chapter
    // whose verse count went into the title and the keypad.
    const int chapter = static_cast<int>(Sel::chpNum);
    const int verses = Qrn::ttlVer(chapter);
    const QString title = word(QStringLiteral("entekhab_ayeh")) + QLatin1Char(' ') +
                          Qrn::getChpNme(chapter) + QStringLiteral(" (1 ") +
                          word(QStringLiteral("taa")) + QLatin1Char(' ') + QString::number(verses) +
                          QLatin1Char(')');
    auto* keypad = new NumKbd(screen, title, 0, 1, verses);
    m_wait->open(keypad, [chapter](int verse) {
        // Asked for again, as the screen may have been left while the keypad was open; the
        // selected page then stays as it was.
        Shw* reading = Shw::current();
        if (!reading)
            return;
        Sel::pgeNum = static_cast<uint32_t>(PgeHelper::chpVerPge(chapter, verse));
        reading->child<Bdy>(QStringLiteral("bdy"))->update();
    });
}

} // namespace shw
