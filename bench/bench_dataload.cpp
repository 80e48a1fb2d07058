// start_set_load: the six start files through the queued loader (read off the UI thread, XML
// parsed into documents, texts decoded) until its one completion, against a plain loop on the
// UI thread that does the same work barely: reads the same bytes, runs a QXmlStreamReader over
// every XML file to its end and decodes every text file from UTF-8 to a QString. Left out of
// the baseline: the loader's thread hop and the documents' element trees it builds.
// reading_texts_load: the same for the reading screen's texts file and three texts.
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
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
struct File {
    const char* item;
    const char* name;
    FileLoader::Kind kind;
};

const std::vector<File> kStartSet = {
    {"urls", "urls.xml", FileLoader::Xml},
    {"words", "words.xml", FileLoader::Xml},
    {"chpPgeVer", "chpPgeVer.txt", FileLoader::Text},
    {"qrnChpNmeEn", "qrnChpNmeEn.txt", FileLoader::Text},
    {"qrnChpNmeFa", "qrnChpNmeFa.txt", FileLoader::Text},
    {"qrnPge", "qrnPge.txt", FileLoader::Text},
};
const std::vector<File> kReadingTexts = {
    {"shw", "pge/shw/txt.xml", FileLoader::Xml},
    {"qrnTxtAr", "qrnTxtAr.txt", FileLoader::Text},
    {"qrnTxtFa", "qrnTxtFa.txt", FileLoader::Text},
    {"qrnTxtEn", "qrnTxtEn.txt", FileLoader::Text},
};

QString location(const File& f) {
    return Storage::appFolder() + QStringLiteral("/dta/") + QLatin1String(f.name);
}

double loaderMs(const std::vector<File>& files) {
    QElapsedTimer clock;
    clock.start();
    FileLoader loader(QStringLiteral("queue"));
    for (const File& f : files)
        loader.add(QLatin1String(f.item), location(f), f.kind);
    QEventLoop loop;
    QObject::connect(&loader, &FileLoader::completed, &loop, &QEventLoop::quit);
    loader.start();
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    return loader.failures().isEmpty() ? ms : -1;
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
            QXmlStreamReader reader(bytes);
            while (!reader.atEnd())
                work += reader.readNext();
            if (reader.hasError())
                return -1;
        } else {
            work += QString::fromUtf8(bytes).size();
        }
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    return work > 0 ? ms : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void report(const char* figure, double value, double baseline, const char* unit) {
    std::printf("%s: %.3f %s | baseline %.3f %s | ratio %.2f\n", figure, value, unit, baseline,
                unit, baseline > 0 ? value / baseline : 0.0);
}

void compareLoads(const char* figure, const std::vector<File>& files) {
    std::vector<double> loads, reads;
    loaderMs(files); // the first run warms the file cache for both
    for (int i = 0; i < 15; ++i) {
        reads.push_back(plainReadMs(files));
        loads.push_back(loaderMs(files));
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
    compareLoads("reading_texts_load", kReadingTexts);
    compareVerseLookups();
    return 0;
}
