#include "ast/PageLabel.h"

#include "ast/Dta.h"
#include "ast/Lng.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Stn.h"

namespace {
QString word(const QString& key) {
    return Dta::words.text(key + QLatin1Char('/') + Stn::lng);
}
} // namespace

QString PageLabel::of(int chapter, int page) {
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
