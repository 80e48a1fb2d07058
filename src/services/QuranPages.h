#pragma once

#include <QString>

class DataSet;

// Chapter pages: the page division of chpPgeVer.txt, the page starts of qrnPge.txt and the
// page texts of the three "@"/"#" text files, in the data set given. Arguments are kept in range
// by the callers.
class QuranPages {
public:
    static int chapterPages(const DataSet& data, int chapter);
    static int pageFirstVerse(const DataSet& data, int chapter, int page);
    static int pageLastVerse(const DataSet& data, int chapter, int page);
    static int verseChapterPage(const DataSet& data, int chapter, int verse);
    static int quranPageChapter(const DataSet& data, int quranPage);
    static int quranPageFirstVerse(const DataSet& data, int quranPage);
    static QString pageTextArabic(const DataSet& data, int chapter, int page);
    static QString pageTextPersian(const DataSet& data, int chapter, int page);
    static QString pageTextEnglish(const DataSet& data, int chapter, int page);
    // The page text in a text language ("ar", "fa", anything else English).
    static QString pageText(const DataSet& data, const QString& language, int chapter, int page);
};
