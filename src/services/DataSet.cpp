#include "services/DataSet.h"

#include "platform/Log.h"
#include "services/StorageFiles.h"

#include <QVector>

namespace {
struct DataFile {
    const char* name;
    FileLoader::Kind kind;
    int parts;         // lines or pieces: element 0 and one per chapter or page, at least
    bool text = false; // "@" between chapters, "#" between the pages of a chapter
};

// The largest copy of a data file read: ten times the largest shipped one, or so.
constexpr qint64 MAX_TEXT_BYTES = 16 << 20;
constexpr qint64 MAX_OTHER_BYTES = 1 << 20;

constexpr int CHAPTERS = 114;
constexpr int PAGES = 604;

const DataFile FILES[] = {
    {"urls.xml", FileLoader::Xml, 0},
    {"words.xml", FileLoader::Xml, 0},
    {"chpPgeVer.txt", FileLoader::Lines, CHAPTERS + 1},
    {"qrnChpNmeEn.txt", FileLoader::Lines, CHAPTERS + 1},
    {"qrnChpNmeFa.txt", FileLoader::Lines, CHAPTERS + 1},
    {"qrnPge.txt", FileLoader::Lines, PAGES + 1},
    // The heading, then 30 juz, 240 hizb quarters, 7 manzils, 556 rukus and 15 sajdas.
    {"qrnDiv.txt", FileLoader::Lines, 1 + 30 + 240 + 7 + 556 + 15},
    {"pge/hme/txt.xml", FileLoader::Xml, 0},
    {"qrnChp.xml", FileLoader::Xml, 0},
    // Element 0, then the two orders of the list.
    {"sel1Fa.txt", FileLoader::Pieces, 3},
    {"sel1En.txt", FileLoader::Pieces, 3},
    {"pge/shw/txt.xml", FileLoader::Xml, 0},
    {"qrnTxtAr.txt", FileLoader::Pieces, CHAPTERS + 1, true},
    {"qrnTxtFa.txt", FileLoader::Pieces, CHAPTERS + 1, true},
    {"qrnTxtEn.txt", FileLoader::Pieces, CHAPTERS + 1, true},
};

const DataFile* dataFile(const QString& name) {
    for (const DataFile& f : FILES) {
        if (name == QLatin1String(f.name))
            return &f;
    }
    MLOG << "Layout fault: " << name << " is no data file";
    Q_ASSERT_X(false, "DataSet", qPrintable(name));
    return nullptr;
}

// The number of pages of every chapter, from 1, as the lines of chpPgeVer.txt give them; empty
// when they are not all there.
QVector<int> pagesPerChapter(const QStringList& lines) {
    QVector<int> pages;
    if (lines.size() <= CHAPTERS)
        return pages;
    for (int chapter = 1; chapter <= CHAPTERS; ++chapter)
        pages.append(int(lines.at(chapter).count(QLatin1Char(','))) + 1);
    return pages;
}

// A text whose chapters do not have their pages would show every page shifted.
QString checkPages(const QStringList& pieces, const QVector<int>& pages) {
    for (int chapter = 1; chapter <= pages.size() && chapter < pieces.size(); ++chapter) {
        const int found = int(pieces.at(chapter).count(QLatin1Char('#'))) + 1;
        if (found != pages.at(chapter - 1))
            return QStringLiteral("chapter %1 has %2 pages, not %3")
                .arg(chapter)
                .arg(found)
                .arg(pages.at(chapter - 1));
    }
    return QString();
}
} // namespace

void DataSet::queue(FileLoader& loader, const QString& item, const QString& name,
                    const QStringList& chapterPages) {
    const DataFile* f = dataFile(name);
    FileLoader::Fallback shipped;
    shipped.location = StorageFiles::shippedDataFile(name);
    shipped.name = name;
    shipped.parts = f ? f->parts : 0;
    const bool text = f && f->text;
    if (const QVector<int> pages = pagesPerChapter(chapterPages); text && !pages.isEmpty())
        shipped.check = [pages](const QStringList& pieces) { return checkPages(pieces, pages); };
    loader.add(item, StorageFiles::dta(name), f ? f->kind : FileLoader::Text, shipped,
               text ? MAX_TEXT_BYTES : MAX_OTHER_BYTES);
}

const ChapterPageTable& DataSet::chapterPageTable() const {
    m_chapterPageTable.follow(chpPgeVer);
    return m_chapterPageTable;
}
