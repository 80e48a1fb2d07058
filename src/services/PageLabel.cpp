#include "services/PageLabel.h"

#include "services/DataSet.h"
#include "services/Language.h"
#include "services/Quran.h"
#include "services/QuranPages.h"

QString PageLabel::of(const DataSet& data, int chapter, int page, const QString& lng) {
    const auto word = [&](const char* key) {
        return data.words.text(QLatin1String(key) + QLatin1Char('/') + lng);
    };
    const QString name = Quran::getChpNme(data, chapter, lng);
    const QString az = QString::number(QuranPages::pgeVerAz(data, chapter, page));
    const QString ta = QString::number(QuranPages::pgeVerTa(data, chapter, page));
    const QString taa = word("taa");
    if (lng == Language::FA)
        return name + QStringLiteral(" (") + word("ayaat") + QLatin1Char(' ') + az +
               QLatin1Char(' ') + taa + QLatin1Char(' ') + ta + QLatin1Char(')');
    return name + QStringLiteral(" ( ") + az + QLatin1Char(' ') + taa + QLatin1Char(' ') + ta +
           QStringLiteral(" )");
}
