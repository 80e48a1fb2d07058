#include "services/QuranPages.h"

#include "services/DataSet.h"

#include <QStringList>

namespace {
QString lineAt(const QStringList& lines, int n) {
    return n >= 0 && n < lines.size() ? lines.at(n) : QString();
}

// Field k (from 1) of the chapter's line: the last verse of chapter page k; 0 when absent.
int field(const DataSet& data, int chapter, int k) {
    const QStringList fields = lineAt(data.chpPgeVer, chapter).split(QLatin1Char(','));
    if (k < 1 || k > fields.size())
        return 0;
    return fields.at(k - 1).trimmed().toInt();
}

int pageStartPart(const DataSet& data, int quranPage, int part) {
    const QStringList parts = lineAt(data.qrnPge, quranPage).split(QLatin1Char('|'));
    return part < parts.size() ? parts.at(part).trimmed().toInt() : 0;
}

QString pageText(const QStringList& pieces, int chapter, int page) {
    const QStringList pages = lineAt(pieces, chapter).split(QLatin1Char('#'));
    return page >= 1 && page <= pages.size() ? pages.at(page - 1) : QString();
}
} // namespace

int QuranPages::chpTtlPge(const DataSet& data, int chapter) {
    const QString line = lineAt(data.chpPgeVer, chapter).trimmed();
    return line.isEmpty() ? 0 : line.count(QLatin1Char(',')) + 1;
}

int QuranPages::pgeVerAz(const DataSet& data, int chapter, int page) {
    return page == 1 ? 1 : field(data, chapter, page - 1) + 1;
}

int QuranPages::pgeVerTa(const DataSet& data, int chapter, int page) {
    return field(data, chapter, page);
}

int QuranPages::chpVerPge(const DataSet& data, int chapter, int verse) {
    const QStringList fields = lineAt(data.chpPgeVer, chapter).split(QLatin1Char(','));
    for (int k = 1; k <= fields.size(); ++k) {
        if (fields.at(k - 1).trimmed().toInt() >= verse)
            return k;
    }
    return 1;
}

int QuranPages::qrnPgeChp(const DataSet& data, int quranPage) {
    return pageStartPart(data, quranPage, 0);
}

int QuranPages::qrnPgeVerAz(const DataSet& data, int quranPage) {
    return pageStartPart(data, quranPage, 1);
}

QString QuranPages::pgeTxtAr(const DataSet& data, int chapter, int page) {
    return pageText(data.qrnTxtAr, chapter, page);
}

QString QuranPages::pgeTxtFa(const DataSet& data, int chapter, int page) {
    return pageText(data.qrnTxtFa, chapter, page);
}

QString QuranPages::pgeTxtEn(const DataSet& data, int chapter, int page) {
    return pageText(data.qrnTxtEn, chapter, page);
}

QString QuranPages::pgeTxt(const DataSet& data, const QString& language, int chapter, int page) {
    if (language == QLatin1String("ar"))
        return pgeTxtAr(data, chapter, page);
    if (language == QLatin1String("fa"))
        return pgeTxtFa(data, chapter, page);
    return pgeTxtEn(data, chapter, page);
}
