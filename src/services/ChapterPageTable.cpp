#include "services/ChapterPageTable.h"

#include <algorithm>

namespace {
// Verses looked up in the table; a line whose fields run higher (no chapter has 300 verses) is
// answered by a walk through its fields instead of a table that large.
constexpr int MAX_TABLE_VERSE = 1000;
} // namespace

void ChapterPageTable::follow(const QStringList& lines) {
    if (m_lines.isSharedWith(lines) && m_chapters.size() == lines.size())
        return;
    m_lines = lines;
    m_chapters.clear();
    m_chapters.reserve(lines.size());
    for (const QString& line : lines) {
        Chapter chapter;
        const QStringList fields = line.split(QLatin1Char(','));
        chapter.pages = line.trimmed().isEmpty() ? 0 : int(fields.size());
        chapter.lastVerses.reserve(fields.size());
        for (const QString& field : fields)
            chapter.lastVerses.append(field.trimmed().toInt());
        // Verse v lies on the first page whose last verse reaches it: the pages that first
        // carry the running highest last verse past v - 1.
        int reached = 0;
        for (int k = 0; k < chapter.lastVerses.size(); ++k) {
            const int last = std::min(chapter.lastVerses.at(k), MAX_TABLE_VERSE);
            for (int v = reached + 1; v <= last; ++v)
                chapter.pageOf.append(k + 1);
            reached = std::max(reached, last);
        }
        m_chapters.append(chapter);
    }
}

const ChapterPageTable::Chapter* ChapterPageTable::chapterAt(int chapter) const {
    return chapter >= 0 && chapter < m_chapters.size() ? &m_chapters.at(chapter) : nullptr;
}

int ChapterPageTable::chapterPages(int chapter) const {
    const Chapter* c = chapterAt(chapter);
    return c ? c->pages : 0;
}

int ChapterPageTable::pageLastVerse(int chapter, int page) const {
    const Chapter* c = chapterAt(chapter);
    return c && page >= 1 && page <= c->lastVerses.size() ? c->lastVerses.at(page - 1) : 0;
}

int ChapterPageTable::verseChapterPage(int chapter, int verse) const {
    const Chapter* c = chapterAt(chapter);
    if (!c)
        return 1;
    if (verse >= 1 && verse <= c->pageOf.size())
        return c->pageOf.at(verse - 1);
    // Past the table: a verse beyond the chapter, one not above 0, or a line that runs higher.
    for (int k = 0; k < c->lastVerses.size(); ++k) {
        if (c->lastVerses.at(k) >= verse)
            return k + 1;
    }
    return 1;
}
