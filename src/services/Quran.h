#pragma once

#include <QString>

class DataSet;

// Chapters and verses: the two built-in tables and the lookups over the chapter table.
class Quran {
public:
    // Entry n belongs to chapter n; entry 0 is unused.
    static const int versesPerChapter[115];
    static const int chapterStartPage[115];

    static int verseCount(int chapter);
    static int quranPage(int chapter, int chapterPage);
    // The chapter's name in the interface language `language`, "-" while the chapter table is not
    // loaded.
    static QString chapterName(const DataSet& data, int chapter, const QString& language);
};
