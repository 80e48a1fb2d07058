#include "app/SelectorLabel.h"

#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/Dta.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Stn.h"
#include "platform/TextField.h"

namespace {
// Labels longer than this many characters are set in the smaller size.
constexpr int LONG_LABEL = 22;

QString word(const QString& key) {
    return Dta::words.text(key + QLatin1Char('/') + Stn::lng);
}
} // namespace

QString SelectorLabel::text(int chapter, int page) {
    const QString name = Qrn::getChpNme(chapter);
    const QString az = QString::number(PgeHelper::pgeVerAz(chapter, page));
    const QString ta = QString::number(PgeHelper::pgeVerTa(chapter, page));
    const QString taa = word(QStringLiteral("taa"));
    if (Stn::lng == Lng::FA)
        return name + QStringLiteral(" (") + word(QStringLiteral("ayaat")) + QLatin1Char(' ') + az +
               QLatin1Char(' ') + taa + QLatin1Char(' ') + ta + QLatin1Char(')');
    return name + QStringLiteral(" ( ") + az + QLatin1Char(' ') + taa + QLatin1Char(' ') + ta +
           QStringLiteral(" )");
}

void SelectorLabel::show(TextField* field, int chapter, int page) {
    const QString label = text(chapter, page);
    const bool fa = Stn::lng == Lng::FA;
    const QString& who = field->objectName();
    TextFormat format;
    if (label.size() > LONG_LABEL) {
        format = fa ? Fnt::format(who, Fnt::HOMA, 30, -2, Col::Zersh_M, Aln::C)
                    : Fnt::format(who, Fnt::FRANKLIN, 25, -25, Col::Zersh_M, Aln::C);
    } else {
        format = fa ? Fnt::format(who, Fnt::HOMA, 35, 0, Col::Zersh_M, Aln::C)
                    : Fnt::format(who, Fnt::FRANKLIN, 30, -22, Col::Zersh_M, Aln::C);
    }
    field->setText(label, format);
}

QString SelectorLabel::verseTitle(int chapter) {
    return word(QStringLiteral("entekhab_ayeh")) + QLatin1Char(' ') + Qrn::getChpNme(chapter) +
           QStringLiteral(" (1 ") + word(QStringLiteral("taa")) + QLatin1Char(' ') +
           QString::number(Qrn::ttlVer(chapter)) + QLatin1Char(')');
}
