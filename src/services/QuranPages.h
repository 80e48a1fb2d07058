#pragma once

#include <QString>

class DataSet;

// Chapter pages: the page division of chpPgeVer.txt, the page starts of qrnPge.txt and the
// page texts of the three "@"/"#" text files, in the data set given. Arguments are kept in range
// by the callers.
class QuranPages {
public:
    static int chpTtlPge(const DataSet& data, int chapter);
    static int pgeVerAz(const DataSet& data, int chapter, int page);
    static int pgeVerTa(const DataSet& data, int chapter, int page);
    static int chpVerPge(const DataSet& data, int chapter, int verse);
    static int qrnPgeChp(const DataSet& data, int quranPage);
    static int qrnPgeVerAz(const DataSet& data, int quranPage);
    static QString pgeTxtAr(const DataSet& data, int chapter, int page);
    static QString pgeTxtFa(const DataSet& data, int chapter, int page);
    static QString pgeTxtEn(const DataSet& data, int chapter, int page);
    // The page text in a text language ("ar", "fa", anything else English).
    static QString pgeTxt(const DataSet& data, const QString& language, int chapter, int page);
};
