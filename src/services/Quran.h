#pragma once

#include <QString>

class DataSet;

// Chapters and verses: the two built-in tables and the lookups over the chapter table.
class Quran {
public:
    // Entry n belongs to chapter n; entry 0 is unused.
    static const int chpTtlVer[115];
    static const int chpSttPge[115];

    static int ttlVer(int chapter);
    static int getQrnPge(int chapter, int chapterPage);
    // The chapter's name in the interface language `lng`, "-" while the chapter table is not
    // loaded.
    static QString getChpNme(const DataSet& data, int chapter, const QString& lng);
};
