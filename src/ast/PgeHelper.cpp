/*
 * Answers questions about page divisions by parsing the text lines held in Dta each time it is
 * asked, so nothing is cached here and a change in Dta shows at once. Line n of each list belongs
 * to chapter n or Quran page n. Lookups go through lineAt, which turns a bad index into an empty
 * line, and the empty line then yields 0 or an empty text.
 */
#include "ast/PgeHelper.h"

#include "ast/Dta.h"

#include <QStringList>

namespace {
QString lineAt(const QStringList& lines, int n) {
    return n >= 0 && n < lines.size() ? lines.at(n) : QString();
}

// Field k (from 1) of the chapter's line: the last verse of chapter page k; 0 when absent.
int field(int chapter, int k) {
    // Splitting an empty line still gives one empty field, and that converts to 0 as well.
    const QStringList fields = lineAt(Dta::chpPgeVer, chapter).split(QLatin1Char(','));
    if (k < 1 || k > fields.size())
        return 0;
    return fields.at(k - 1).trimmed().toInt();
}

int pageStartPart(int quranPage, int part) {
    const QStringList parts = lineAt(Dta::qrnPge, quranPage).split(QLatin1Char('|'));
    return part < parts.size() ? parts.at(part).trimmed().toInt() : 0;
}

QString pageText(const QStringList& pieces, int chapter, int page) {
    const QStringList pages = lineAt(pieces, chapter).split(QLatin1Char('#'));
    return page >= 1 && page <= pages.size() ? pages.at(page - 1) : QString();
}
} // namespace

int PgeHelper::chpTtlPge(int chapter) {
    const QString line = lineAt(Dta::chpPgeVer, chapter).trimmed();
    return line.isEmpty() ? 0 : line.count(QLatin1Char(',')) + 1;
}

int PgeHelper::pgeVerAz(int chapter, int page) {
    // Page 1 has no page before it; with the line "7,15,20", page 2 starts at 7 + 1 = 8.
    return page == 1 ? 1 : field(chapter, page - 1) + 1;
}

int PgeHelper::pgeVerTa(int chapter, int page) {
    return field(chapter, page);
}

int PgeHelper::chpVerPge(int chapter, int verse) {
    const QStringList fields = lineAt(Dta::chpPgeVer, chapter).split(QLatin1Char(','));
    // The last verses ascend, so the first one not below the verse marks its page: with "7,15,20",
    // verse 8 gives page 2. A verse past the end gives page 1.
    for (int k = 1; k <= fields.size(); ++k) {
        if (fields.at(k - 1).trimmed().toInt() >= verse)
            return k;
    }
    return 1;
}

int PgeHelper::qrnPgeChp(int quranPage) {
    return pageStartPart(quranPage, 0);
}

int PgeHelper::qrnPgeVerAz(int quranPage) {
    return pageStartPart(quranPage, 1);
}

QString PgeHelper::pgeTxtAr(int chapter, int page) {
    return pageText(Dta::qrnTxtAr, chapter, page);
}

QString PgeHelper::pgeTxtFa(int chapter, int page) {
    return pageText(Dta::qrnTxtFa, chapter, page);
}

QString PgeHelper::pgeTxtEn(int chapter, int page) {
    return pageText(Dta::qrnTxtEn, chapter, page);
}

QString PgeHelper::pgeTxt(const QString& language, int chapter, int page) {
    if (language == QLatin1String("ar"))
        return pgeTxtAr(chapter, page);
    if (language == QLatin1String("fa"))
        return pgeTxtFa(chapter, page);
    return pgeTxtEn(chapter, page);
}
