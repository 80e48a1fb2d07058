// start_set_load: the seven start files queued as the app queues them (DataSet::queue: read off
// the UI thread, XML parsed into element trees, texts decoded and split into lines) until the
// loader's one completion, against a plain loop on the UI thread that does the same work barely
// with plain Qt: reads the same bytes, builds an element tree of every XML file (each element's
// name, parent and text, white space between elements dropped) and decodes every text from
// UTF-8 and splits it at its line feeds or "@" signs. Left out of the baseline: the loader's
// thread hop and its one queued completion, the regular-file and size checks before a file is
// read, and the count of parts a copy must have.
// reading_texts_load: the same for the reading screen's texts file and three texts, split into
// chapters at their "@" signs; the app also counts every chapter's pages against chpPgeVer.txt.
// verse_page_lookup: verseChapterPage for every verse of the Quran, against a precomputed table.
#include "platform/FileLoader.h"
#include "platform/Storage.h"
#include "services/DataSet.h"
#include "services/Quran.h"
#include "services/QuranPages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QVector>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
struct File {
    const char* item;
    const char* name;
    FileLoader::Kind kind; // as the app loads it
};

const std::vector<File> kStartSet = {
    {"urls", "urls.xml", FileLoader::Xml},
    {"words", "words.xml", FileLoader::Xml},
    {"chpPgeVer", "chpPgeVer.txt", FileLoader::Lines},
    {"qrnChpNmeEn", "qrnChpNmeEn.txt", FileLoader::Lines},
    {"qrnChpNmeFa", "qrnChpNmeFa.txt", FileLoader::Lines},
    {"qrnPge", "qrnPge.txt", FileLoader::Lines},
    {"qrnDiv", "qrnDiv.txt", FileLoader::Lines},
};
const std::vector<File> kReadingTexts = {
    {"pge/shw/txt.xml", "pge/shw/txt.xml", FileLoader::Xml},
    {"qrnTxtAr.txt", "qrnTxtAr.txt", FileLoader::Pieces},
    {"qrnTxtFa.txt", "qrnTxtFa.txt", FileLoader::Pieces},
    {"qrnTxtEn.txt", "qrnTxtEn.txt", FileLoader::Pieces},
};

// Shared by the loader and the plain loop, so both read the same files.
QString location(const File& f) {
    return Storage::appFolder() + QStringLiteral("/dta/") + QLatin1String(f.name);
}

// The lines of chpPgeVer.txt, which the reading screen passes when it queues its texts.
QStringList chapterPages() {
    QFile in(location({"chpPgeVer", "chpPgeVer.txt", FileLoader::Lines}));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
}

double loaderMs(const std::vector<File>& files, const QStringList& pages) {
    QElapsedTimer clock;
    clock.start();
    FileLoader loader(QStringLiteral("queue"));
    for (const File& f : files)
        DataSet::queue(loader, QLatin1String(f.item), QLatin1String(f.name), pages);
    QEventLoop loop;
    QObject::connect(&loader, &FileLoader::completed, &loop, &QEventLoop::quit);
    loader.start();
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    return loader.failures().isEmpty() ? ms : -1;
}

// A plain element tree: every element's name, its parent and the text directly inside it.
struct PlainElement {
    QString name;
    int parent;
    QString text;
};

bool plainTree(const QByteArray& bytes, QVector<PlainElement>& tree) {
    QXmlStreamReader reader(bytes);
    int open = -1;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            tree.append({reader.qualifiedName().toString(), open, QString()});
            open = int(tree.size() - 1);
            break;
        case QXmlStreamReader::EndElement:
            open = tree.at(open).parent;
            break;
        case QXmlStreamReader::Characters:
            if (open >= 0 && !reader.isWhitespace())
                tree[open].text += reader.text();
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

double plainReadMs(const std::vector<File>& files) {
    QElapsedTimer clock;
    clock.start();
    qint64 work = 0;
    for (const File& f : files) {
        QFile in(location(f));
        if (!in.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = in.readAll();
        if (f.kind == FileLoader::Xml) {
            QVector<PlainElement> tree;
            if (!plainTree(bytes, tree))
                return -1;
            work += tree.size();
        } else {
            const QChar separator =
                f.kind == FileLoader::Pieces ? QLatin1Char('@') : QLatin1Char('\n');
            work += QString::fromUtf8(bytes).split(separator).size();
        }
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    return work > 0 ? ms : -1;
}

// Sorts its own copy. Of 15 samples it takes index 7, the middle one; an even count gives the
// upper of the two middle values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// A baseline of zero or below, such as the -1 of a failed read, prints a ratio of 0.00 in place of
// a division.
void report(const char* figure, double value, double baseline, const char* unit) {
    std::printf("%s: %.3f %s | baseline %.3f %s | ratio %.2f\n", figure, value, unit, baseline,
                unit, baseline > 0 ? value / baseline : 0.0);
}

void compareLoads(const char* figure, const std::vector<File>& files,
                  const QStringList& pages = {}) {
    std::vector<double> loads, reads;
    loaderMs(files, pages); // the first run warms the file cache for both
    for (int i = 0; i < 15; ++i) {
        reads.push_back(plainReadMs(files));
        loads.push_back(loaderMs(files, pages));
    }
    report(figure, median(loads), median(reads), "ms");
}

void compareVerseLookups() {
    QFile in(Storage::appFolder() + QStringLiteral("/dta/chpPgeVer.txt"));
    if (!in.open(QIODevice::ReadOnly))
        return;
    DataSet data;
    data.chpPgeVer = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    std::vector<std::vector<int>> table(115);
    for (int c = 1; c <= 114; ++c) {
        table[c].resize(Quran::verseCount(c) + 1);
        for (int v = 1; v <= Quran::verseCount(c); ++v)
            table[c][v] = QuranPages::verseChapterPage(data, c, v);
    }
    std::vector<double> lookups, baseline;
    volatile long sink = 0;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer clock;
        clock.start();
        long sum = 0;
        for (int c = 1; c <= 114; ++c) {
            for (int v = 1; v <= Quran::verseCount(c); ++v)
                sum += table[c][v];
        }
        baseline.push_back(clock.nsecsElapsed() / 1e6);
        sink = sink + sum;
        clock.restart();
        sum = 0;
        for (int c = 1; c <= 114; ++c) {
            for (int v = 1; v <= Quran::verseCount(c); ++v)
                sum += QuranPages::verseChapterPage(data, c, v);
        }
        lookups.push_back(clock.nsecsElapsed() / 1e6);
        sink = sink + sum;
    }
    report("verse_page_lookup", median(lookups), median(baseline), "ms");
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    compareLoads("start_set_load", kStartSet);
    compareLoads("reading_texts_load", kReadingTexts, chapterPages());
    compareVerseLookups();
    return 0;
}
