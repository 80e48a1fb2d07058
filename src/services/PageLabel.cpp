/*
 * Reads a page's first and last verse through QuranPages and the chapter name through Quran, and
 * joins them with words of the data set.
 */
#include "services/PageLabel.h"

#include "services/DataSet.h"
#include "services/Language.h"
#include "services/Quran.h"
#include "services/QuranPages.h"

QString PageLabel::of(const DataSet& data, int chapter, int page, const QString& language) {
    // The words are stored per language: word("taa") with `language` "en" looks up the key
    // "taa/en".
    const auto word = [&](const char* key) {
        return data.words.text(QLatin1String(key) + QLatin1Char('/') + language);
    };
    const QString name = Quran::chapterName(data, chapter, language);
    const QString az = QString::number(QuranPages::pageFirstVerse(data, chapter, page));
    const QString ta = QString::number(QuranPages::pageLastVerse(data, chapter, page));
    const QString taa = word("taa");
    // Only this form names the verses with a word; the brackets also hug their content here,
    // unlike below.
    if (language == Language::FA)
        return name + QStringLiteral(" (") + word("ayaat") + QLatin1Char(' ') + az +
               QLatin1Char(' ') + taa + QLatin1Char(' ') + ta + QLatin1Char(')');
    return name + QStringLiteral(" ( ") + az + QLatin1Char(' ') + taa + QLatin1Char(' ') + ta +
           QStringLiteral(" )");
}
