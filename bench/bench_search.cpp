// search_query: the results of a typed query (the count over all 6,236 verses of the Arabic text
// and the first page of marked hits, as the search panel asks for them), against a plain
// substring scan of every verse's same pre-normalised text that only counts. Median over the
// queries as they grow letter by letter, each run several times.
#include "platform/Storage.h"
#include "services/DataSet.h"
#include "services/Search.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int RUNS = 15;
// The panel shows this many hits at once.
constexpr int HITS = 30;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every prefix of at least two letters of the words typed.
QStringList typed() {
    QStringList queries;
    for (const QString& word : {QStringLiteral("الرحمن"), QStringLiteral("العالمين"),
                                QStringLiteral("يؤمنون"), QStringLiteral("بسم الله")}) {
        for (int n = 2; n <= word.size(); ++n)
            queries << word.left(n);
    }
    return queries;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    DataSet data;
    Search search(data);
    search.prepare(QStringLiteral("ar"));
    const QString ar = QStringLiteral("ar");
    std::vector<double> found;
    std::vector<double> scanned;
    int total = 0;
    for (const QString& query : typed()) {
        for (int i = 0; i < RUNS; ++i) {
            QElapsedTimer clock;
            clock.start();
            const int count = search.find(ar, query, HITS).count;
            found.push_back(clock.nsecsElapsed() / 1e6);
            clock.restart();
            const int scan = search.scanCount(ar, query);
            scanned.push_back(clock.nsecsElapsed() / 1e6);
            if (count != scan) {
                std::fprintf(stderr, "search_query: %d results against %d scanned for %s\n", count,
                             scan, qPrintable(query));
                return 1;
            }
            total += count;
        }
    }
    if (total == 0) {
        std::fprintf(stderr, "search_query: no Arabic text found\n");
        return 1;
    }
    const double a = median(found);
    const double b = median(scanned);
    std::printf("search_query: %.3f ms | baseline %.3f ms | ratio %.2f\n", a, b, a / b);
    return 0;
}
