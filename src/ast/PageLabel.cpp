/*
 * Builds the label from the chapter's name and the page's two verse numbers, with the joining
 * words looked up by key and language, such as "taa/fa".
 */
#include "ast/PageLabel.h"

#include "ast/DataSet.h"
#include "ast/Lng.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"

QString PageLabel::of(const DataSet& data, int chapter, int page, const QString& lng) {
    const auto word = [&](const char* key) {
        return data.words.text(QLatin1String(key) + QLatin1Char('/') + lng);
    };
    const QString name = Qrn::getChpNme(data, chapter, lng);
    const QString az = QString::number(PgeHelper::pgeVerAz(data, chapter, page));
    const QString ta = QString::number(PgeHelper::pgeVerTa(data, chapter, page));
    const QString taa = word("taa");
    // Only Persian puts a word before the range; other languages show just the numbers, as in
    // "name ( 1 taa 7 )".
    if (lng == Lng::FA)
        return name + QStringLiteral(" (") + word("ayaat") + QLatin1Char(' ') + az +
               QLatin1Char(' ') + taa + QLatin1Char(' ') + ta + QLatin1Char(')');
    return name + QStringLiteral(" ( ") + az + QLatin1Char(' ') + taa + QLatin1Char(' ') + ta +
           QStringLiteral(" )");
}
