#pragma once

#include <QObject>
#include <QVector>

// The reader's bookmarks: chapter pages kept by their verse range, newest first, in a storage
// file of their own (one bookmark a line: chapter, first verse, last verse, seconds since the
// epoch when kept). The file is written whole or not at all; a damaged line is skipped on
// reading and the rest are kept. A bookmark names verses, not page numbers, so it keeps its
// place when a data update moves a page's start.
class Bookmarks : public QObject {
    Q_OBJECT
public:
    static inline const QString FILE = QStringLiteral("MV4_0/bkm.txt");

    struct Mark {
        int chapter = 0;
        int firstVerse = 0;
        int lastVerse = 0;
        qint64 kept = 0; // seconds since the epoch
    };

    explicit Bookmarks(QObject* parent = nullptr);

    // Reads the file; a missing file is no bookmarks.
    void load();
    const QVector<Mark>& marks() const { return m_marks; }
    // The bookmark that starts at `firstVerse` of `chapter`, or -1.
    int indexOf(int chapter, int firstVerse) const;
    bool contains(int chapter, int firstVerse) const { return indexOf(chapter, firstVerse) >= 0; }
    // Keeps the range as the newest bookmark, or removes it when it is kept already; saves.
    // True when it is kept afterwards.
    bool toggle(int chapter, int firstVerse, int lastVerse);
    void remove(int chapter, int firstVerse);

    // One line of the file, or false when the line is damaged.
    static bool parse(const QString& line, Mark* mark);

signals:
    void changed();

private:
    void save();

    QVector<Mark> m_marks; // newest first
};
