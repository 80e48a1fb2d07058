/*
 * Gives the verses and texts of pages from the data set. Page counts and verse ranges within a
 * chapter come from its chapterPageTable(), while page starts and texts are cut out of stored
 * lines at each call. Those lines go through lineAt(), which turns an index outside the list into
 * an empty string, so data that is not there ends as 0 or an empty text.
 */
#include "services/QuranPages.h"

#include "services/DataSet.h"

#include <QStringList>

namespace {
QString lineAt(const QStringList& lines, int n) {
    return n >= 0 && n < lines.size() ? lines.at(n) : QString();
}

int pageStartPart(const DataSet& data, int quranPage, int part) {
    // The page number is the line index itself; of the fields, the first is read as the chapter
    // and the second as the verse.
    const QStringList parts = lineAt(data.qrnPge, quranPage).split(QLatin1Char('|'));
    // toInt() gives 0 for an empty or non-numeric field, the same answer as for a missing one.
    return part < parts.size() ? parts.at(part).trimmed().toInt() : 0;
}

QString pageTextOf(const QStringList& pieces, int chapter, int page) {
    const QStringList pages = lineAt(pieces, chapter).split(QLatin1Char('#'));
    // Pages count from 1 and the pieces from 0. A chapter text without "#" is one piece, so it has
    // only page 1.
    return page >= 1 && page <= pages.size() ? pages.at(page - 1) : QString();
}
} // namespace

int QuranPages::chapterPages(const DataSet& data, int chapter) {
    return data.chapterPageTable().chapterPages(chapter);
}

int QuranPages::pageFirstVerse(const DataSet& data, int chapter, int page) {
    // The first page has no page before it to ask about. Later ones follow on: if page 1 ends at
    // verse 5, page 2 starts at 6.
    return page == 1 ? 1 : data.chapterPageTable().pageLastVerse(chapter, page - 1) + 1;
}

int QuranPages::pageLastVerse(const DataSet& data, int chapter, int page) {
    return data.chapterPageTable().pageLastVerse(chapter, page);
}

int QuranPages::verseChapterPage(const DataSet& data, int chapter, int verse) {
    return data.chapterPageTable().verseChapterPage(chapter, verse);
}

int QuranPages::quranPageChapter(const DataSet& data, int quranPage) {
    return pageStartPart(data, quranPage, 0);
}

int QuranPages::quranPageFirstVerse(const DataSet& data, int quranPage) {
    return pageStartPart(data, quranPage, 1);
}

QString QuranPages::pageTextArabic(const DataSet& data, int chapter, int page) {
    return pageTextOf(data.qrnTxtAr, chapter, page);
}

QString QuranPages::pageTextPersian(const DataSet& data, int chapter, int page) {
    return pageTextOf(data.qrnTxtFa, chapter, page);
}

QString QuranPages::pageTextEnglish(const DataSet& data, int chapter, int page) {
    return pageTextOf(data.qrnTxtEn, chapter, page);
}

QString QuranPages::pageText(const DataSet& data, const QString& language, int chapter, int page) {
    if (language == QLatin1String("ar"))
        return pageTextArabic(data, chapter, page);
    if (language == QLatin1String("fa"))
        return pageTextPersian(data, chapter, page);
    return pageTextEnglish(data, chapter, page);
}
