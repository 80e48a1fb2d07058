// text_page_layout: a chapter page of Arabic text put into a text field and formatted by setFont
// (Naskh 50, justified right to left, line height 72, indents), laid out in full, against a bare
// QTextDocument given the same text, font and width.
#include "platform/FontRegistry.h"
#include "platform/Storage.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/DataSet.h"
#include "services/Fonts.h"
#include "services/QuranPages.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int RUNS = 31;

QString readText(const QString& name) {
    QFile f(Storage::appFolder() + QStringLiteral("/dta/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double fieldMs(const QString& text) {
    std::vector<double> runs;
    for (int i = 0; i < RUNS; ++i) {
        QElapsedTimer clock;
        clock.start();
        TextField field(QSizeF(560, 770));
        field.setSizeToText(true);
        field.setText(text);
        Fonts::setFont(QStringLiteral("fa"), &field, Fonts::NASKH, 50, 0, Colours::Siah_H,
                       Alignment::J, 72, true, true);
        field.document()->documentLayout()->documentSize();
        runs.push_back(clock.nsecsElapsed() / 1e6);
    }
    return median(runs);
}

double bareMs(const QString& text) {
    const QFont font = FontRegistry::font(QStringLiteral("Naskh"), 50);
    std::vector<double> runs;
    for (int i = 0; i < RUNS; ++i) {
        QElapsedTimer clock;
        clock.start();
        QTextDocument doc;
        doc.setDefaultFont(font);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        option.setAlignment(Qt::AlignJustify);
        doc.setDefaultTextOption(option);
        doc.setPlainText(text);
        doc.setTextWidth(560);
        doc.documentLayout()->documentSize();
        runs.push_back(clock.nsecsElapsed() / 1e6);
    }
    return median(runs);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FontRegistry::registerAll();
    DataSet data;
    data.chpPgeVer = readText(QStringLiteral("chpPgeVer.txt")).split(QLatin1Char('\n'));
    data.qrnTxtAr = readText(QStringLiteral("qrnTxtAr.txt")).split(QLatin1Char('@'));
    // The longest page of the text, the worst a reader meets.
    QString page;
    for (int chapter = 1; chapter <= 114; ++chapter) {
        for (int k = 1; k <= QuranPages::chapterPages(data, chapter); ++k) {
            const QString t = QuranPages::pageTextArabic(data, chapter, k);
            if (t.size() > page.size())
                page = t;
        }
    }
    if (page.isEmpty()) {
        std::fprintf(stderr, "text_page_layout: no Arabic text found\n");
        return 1;
    }
    // Warm the font caches for both sides alike.
    fieldMs(page);
    bareMs(page);
    const double field = fieldMs(page);
    const double bare = bareMs(page);
    std::printf("text_page_layout: %.2f ms | baseline %.2f ms | ratio %.2f\n", field, bare,
                field / bare);
    return 0;
}
