// home_first_entry: a home entry that still has to read its four data files (page texts, chapter
// table, both chapter lists) and build the list from them, up to live controls, against the
// entry that finds them loaded. Entry animations are set to 0 so only the work is timed.
#include "app/App.h"
#include "app/hme/Hme.h"
#include "app/Pge.h"
#include "app/Pth.h"
#include "ast/Anm.h"
#include "ast/Dta.h"
#include "Main.h"
#include "platform/XmlDoc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kRounds = 15;

bool waitLive(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (auto* home = qobject_cast<hme::Hme*>(Pth::thsPge()); home && home->isLive())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return false;
}

// Milliseconds from the switch to a live home screen.
double entry(bool fresh) {
    if (fresh) {
        Dta::hme = XmlDoc();
        Dta::qrnChp = XmlDoc();
        Dta::sel1Fa.clear();
        Dta::sel1En.clear();
    }
    QElapsedTimer clock;
    clock.start();
    Pth::app->go(Pge::P_Hme);
    if (!waitLive(20000))
        return -1;
    const double ms = clock.nsecsElapsed() / 1e6;
    // The screen that was replaced goes on the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir storage;
    qputenv("XDG_DATA_HOME", storage.path().toUtf8());
    QApplication app(argc, argv);
    Anm::HME = 0;
    Main start;
    start.start();
    if (!waitLive(20000)) {
        std::fprintf(stderr, "bench_home: the home screen did not come up\n");
        return 1;
    }
    std::vector<double> first;
    std::vector<double> again;
    for (int i = 0; i < kRounds; ++i) {
        first.push_back(entry(true));
        again.push_back(entry(false));
    }
    if (*std::min_element(first.begin(), first.end()) < 0 ||
        *std::min_element(again.begin(), again.end()) < 0) {
        std::fprintf(stderr, "bench_home: an entry did not come alive\n");
        return 1;
    }
    const double f = median(first);
    const double a = median(again);
    std::printf("home_first_entry: %.2f ms | baseline %.2f ms | ratio %.2f\n", f, a, f / a);
    return 0;
}
