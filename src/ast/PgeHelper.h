#pragma once

#include <QString>

// Chapter pages: the page division of chpPgeVer.txt, the page starts of qrnPge.txt and the
// page texts of the three "@"/"#" text files. Arguments are kept in range by the callers.
class PgeHelper {
public:
    static int chpTtlPge(int chapter);
    static int pgeVerAz(int chapter, int page);
    static int pgeVerTa(int chapter, int page);
    static int chpVerPge(int chapter, int verse);
    static int qrnPgeChp(int quranPage);
    static int qrnPgeVerAz(int quranPage);
    static QString pgeTxtAr(int chapter, int page);
    static QString pgeTxtFa(int chapter, int page);
    static QString pgeTxtEn(int chapter, int page);
    // The page text in a text language ("ar", "fa", anything else English).
    static QString pgeTxt(const QString& language, int chapter, int page);
};
