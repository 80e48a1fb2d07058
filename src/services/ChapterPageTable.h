#pragma once

#include <QStringList>
#include <QVector>

// The page division of chpPgeVer.txt read once: for every line (line n is chapter n) the last
// verse of each chapter page, and the chapter page of each verse. Built from one list of lines
// and built again only when handed another.
class ChapterPageTable {
public:
    // Reads `lines` unless the table was built from this very list.
    void follow(const QStringList& lines);

    // As the lines give them: the number of pages of the chapter (0 for an empty line), the
    // last verse of a chapter page (0 when the line has no such field), and the first chapter
    // page whose last verse is `verse` or more (1 when there is none).
    int chapterPages(int chapter) const;
    int pageLastVerse(int chapter, int page) const;
    int verseChapterPage(int chapter, int verse) const;

private:
    struct Chapter {
        int pages = 0;
        QVector<int> lastVerses; // field k - 1: the last verse of chapter page k
        QVector<int> pageOf;     // entry v - 1: the chapter page of verse v
    };
    const Chapter* chapterAt(int chapter) const;

    QStringList m_lines;
    QVector<Chapter> m_chapters;
};
