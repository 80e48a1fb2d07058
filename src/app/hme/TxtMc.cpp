#include "app/hme/TxtMc.h"

#include "app/_numKbd/KbdWait.h"
#include "app/hme/BtnVer.h"
#include "app/PartServices.h"
#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"
#include "platform/TextField.h"

namespace hme {

namespace {
constexpr int LONG_LABEL = 22;
}

TxtMc::TxtMc()
    : Btn(QStringLiteral("txtMc"), {390, 76})
    , m_wait(new KbdWait(this)) {
    m_field = add(new TextField({390, 76}), QStringLiteral("label"));
    m_field->setMultiline(false);
}

QString TxtMc::labelText() const {
    const DataSet& data = servicesOf(this).data();
    const QString& lng = settingsOf(this).lng;
    const int chp = int(selectionOf(this).chpNum);
    const int page = int(selectionOf(this).pgeNum);
    const QString az = QString::number(PgeHelper::pgeVerAz(data, chp, page));
    const QString ta = QString::number(PgeHelper::pgeVerTa(data, chp, page));
    const QString taa = data.words.text(QStringLiteral("taa/") + lng);
    if (lng == Lng::FA)
        return Qrn::getChpNme(data, chp, lng) + QStringLiteral(" (") +
               data.words.text(QStringLiteral("ayaat/") + lng) + QLatin1Char(' ') + az +
               QLatin1Char(' ') + taa + QLatin1Char(' ') + ta + QLatin1Char(')');
    return Qrn::getChpNme(data, chp, lng) + QStringLiteral(" ( ") + az + QLatin1Char(' ') + taa +
           QLatin1Char(' ') + ta + QStringLiteral(" )");
}

void TxtMc::update() {
    const QString text = labelText();
    m_field->setText(text);
    const bool fa = settingsOf(this).lng == Lng::FA;
    if (text.size() > LONG_LABEL) {
        if (fa)
            Fnt::setFont(settingsOf(this).lng, m_field, Fnt::HOMA, 30, -2, Col::Zersh_M, Aln::C);
        else
            Fnt::setFont(settingsOf(this).lng, m_field, Fnt::FRANKLIN, 25, -25, Col::Zersh_M,
                         Aln::C);
    } else {
        if (fa)
            Fnt::setFont(settingsOf(this).lng, m_field, Fnt::HOMA, 35, 0, Col::Zersh_M, Aln::C);
        else
            Fnt::setFont(settingsOf(this).lng, m_field, Fnt::FRANKLIN, 30, -22, Col::Zersh_M,
                         Aln::C);
    }
}

void TxtMc::act() {
    BtnVer::chooseVerse(m_wait);
}

} // namespace hme
