/*
 * Keeps a list of marked verse ranges in memory and in a text file, one comma-separated line per
 * mark. Chapter and first verse together identify a mark, so toggling the same start with another
 * last verse removes it. Lines from the file and marks about to be added pass through the same
 * parse() checks. Changes rewrite the whole file before changed() is emitted.
 */
#include "services/Bookmarks.h"

#include "platform/Log.h"
#include "services/Quran.h"
#include "services/StorageFiles.h"

#include <QDateTime>
#include <QStringList>

Bookmarks::Bookmarks(QObject* parent)
    : QObject(parent) {}

bool Bookmarks::parse(const QString& line, Mark* mark) {
    const QStringList fields = line.trimmed().split(QLatin1Char(','));
    if (fields.size() != 4)
        return false;
    bool ok[4] = {};
    Mark m;
    m.chapter = fields.at(0).toInt(&ok[0]);
    m.firstVerse = fields.at(1).toInt(&ok[1]);
    m.lastVerse = fields.at(2).toInt(&ok[2]);
    m.kept = fields.at(3).toLongLong(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]))
        return false;
    // The chapter is checked first, so verseCount() is asked only about 1 to 114. "1,1,7,0"
    // passes, as chapter 1 has 7 verses; "1,5,4,0" fails because it ends before it starts.
    if (m.chapter < 1 || m.chapter > 114 || m.firstVerse < 1 || m.lastVerse < m.firstVerse ||
        m.lastVerse > Quran::verseCount(m.chapter) || m.kept < 0)
        return false;
    *mark = m;
    return true;
}

void Bookmarks::load() {
    m_marks.clear();
    if (!StorageFiles::exist(FILE)) {
        emit changed();
        return;
    }
    const QStringList lines = StorageFiles::readText(FILE).split(QLatin1Char('\n'));
    int damaged = 0;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        Mark mark;
        if (!parse(line, &mark) || contains(mark.chapter, mark.firstVerse)) {
            ++damaged;
            continue;
        }
        m_marks.append(mark);
    }
    if (damaged > 0)
        MLOG << "Bookmarks: " << damaged << " damaged lines skipped";
    emit changed();
}

int Bookmarks::indexOf(int chapter, int firstVerse) const {
    for (int i = 0; i < m_marks.size(); ++i) {
        if (m_marks.at(i).chapter == chapter && m_marks.at(i).firstVerse == firstVerse)
            return i;
    }
    return -1;
}

bool Bookmarks::toggle(int chapter, int firstVerse, int lastVerse) {
    const int i = indexOf(chapter, firstVerse);
    if (i >= 0) {
        m_marks.removeAt(i);
    } else {
        Mark mark{chapter, firstVerse, lastVerse, QDateTime::currentSecsSinceEpoch()};
        Mark checked;
        // Written out as save() would and parsed back; a mark that fails leaves list and file
        // untouched.
        if (!parse(QStringLiteral("%1,%2,%3,%4")
                       .arg(chapter)
                       .arg(firstVerse)
                       .arg(lastVerse)
                       .arg(mark.kept),
                   &checked))
            return false;
        // Newest first, an order that save() and load() both keep.
        m_marks.prepend(mark);
    }
    save();
    emit changed();
    // The index from before the change: -1 means the mark was just added.
    return i < 0;
}

void Bookmarks::remove(int chapter, int firstVerse) {
    const int i = indexOf(chapter, firstVerse);
    if (i < 0)
        return;
    m_marks.removeAt(i);
    save();
    emit changed();
}

void Bookmarks::save() {
    QString text;
    for (const Mark& m : std::as_const(m_marks))
        text += QStringLiteral("%1,%2,%3,%4\n")
                    .arg(m.chapter)
                    .arg(m.firstVerse)
                    .arg(m.lastVerse)
                    .arg(m.kept);
    StorageFiles::writeText(FILE, text);
}
