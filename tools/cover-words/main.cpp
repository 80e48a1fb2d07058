// Writes the loading cover's words as glyph outlines, set in the embedded fonts, to the store
// that the cover draws from: run it after changing the words, their faces or their sizes.
//
//   QT_QPA_PLATFORM=offscreen build/bin/mirvale-cover-words assets/art/loading_words.bin
#include "interface/loading/CoverWords.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    QHash<QString, QPainterPath> outlines;
    for (const CoverWords::Words& w : CoverWords::all())
        outlines.insert(w.language, CoverWords::shape(w));
    const QByteArray bytes = CoverWords::encode(outlines);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
