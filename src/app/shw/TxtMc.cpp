#include "app/shw/TxtMc.h"

#include "app/_numKbd/KbdWait.h"
#include "app/_numKbd/NumKbd.h"
#include "app/PartServices.h"
#include "app/shw/Bdy.h"
#include "app/shw/Shw.h"
#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"
#include "platform/PressAction.h"
#include "platform/TextField.h"

namespace shw {

namespace {
QString word(const DataSet& data, const QString& key, const QString& lng) {
    return data.words.text(key + QLatin1Char('/') + lng);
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

QString TxtMc::label(const DataSet& data, int chapter, int page, const QString& lng) {
    const QString name = Qrn::getChpNme(data, chapter, lng);
    const QString az = QString::number(PgeHelper::pgeVerAz(data, chapter, page));
    const QString ta = QString::number(PgeHelper::pgeVerTa(data, chapter, page));
    const QString taa = word(data, QStringLiteral("taa"), lng);
    if (lng == Lng::FA)
        return name + QStringLiteral(" (") + word(data, QStringLiteral("ayaat"), lng) +
               QLatin1Char(' ') + az + QLatin1Char(' ') + taa + QLatin1Char(' ') + ta +
               QLatin1Char(')');
    return name + QStringLiteral(" ( ") + az + QLatin1Char(' ') + taa + QLatin1Char(' ') + ta +
           QStringLiteral(" )");
}

void TxtMc::update() {
    const QString text = label(servicesOf(this).data(), static_cast<int>(selectionOf(this).chpNum),
                               static_cast<int>(selectionOf(this).pgeNum), settingsOf(this).lng);
    const bool fa = settingsOf(this).lng == Lng::FA;
    const QString& who = m_field->objectName();
    TextFormat format;
    if (text.size() > 22) {
        format =
            fa ? Fnt::format(settingsOf(this).lng, who, Fnt::HOMA, 30, -2, Col::Zersh_M, Aln::C)
               : Fnt::format(settingsOf(this).lng, who, Fnt::FRANKLIN, 25, -25, Col::Zersh_M,
                             Aln::C);
    } else {
        format = fa ? Fnt::format(settingsOf(this).lng, who, Fnt::HOMA, 35, 0, Col::Zersh_M, Aln::C)
                    : Fnt::format(settingsOf(this).lng, who, Fnt::FRANKLIN, 30, -22, Col::Zersh_M,
                                  Aln::C);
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
    const int chapter = static_cast<int>(selectionOf(this).chpNum);
    const int verses = Qrn::ttlVer(chapter);
    const DataSet& data = screen->services().data();
    const QString& lng = settingsOf(this).lng;
    const QString title = word(data, QStringLiteral("entekhab_ayeh"), lng) + QLatin1Char(' ') +
                          Qrn::getChpNme(data, chapter, lng) + QStringLiteral(" (1 ") +
                          word(data, QStringLiteral("taa"), lng) + QLatin1Char(' ') +
                          QString::number(verses) + QLatin1Char(')');
    auto* keypad = new NumKbd(screen, title, 0, 1, verses);
    m_wait->open(keypad, [chapter, &data](int verse) {
        Shw* reading = Shw::current();
        if (!reading)
            return;
        reading->services().selection().pgeNum =
            static_cast<uint32_t>(PgeHelper::chpVerPge(data, chapter, verse));
        reading->child<Bdy>(QStringLiteral("bdy"))->update();
    });
}

} // namespace shw
