// startup_first_frame: process start to the first painted frame of the app's window (the
// loading cover), against a bare Qt program that opens one QGraphicsView and paints one frame,
// started the same way.
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const char* const kMarker = "First frame painted";

class BareView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    bool viewportEvent(QEvent* event) override {
        const bool handled = QGraphicsView::viewportEvent(event);
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::fprintf(stderr, "%s\n", kMarker);
            std::fflush(stderr);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return handled;
    }

private:
    bool m_done = false;
};

int runBare(int argc, char** argv) {
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 600, 1000);
    scene.addRect(0, 0, 600, 1000, Qt::NoPen, QColor(0x0f, 0x3d, 0x3a));
    BareView view(&scene);
    view.resize(450, 750);
    view.show();
    return app.exec();
}

// Milliseconds from starting the program until it reports its first frame; -1 on failure.
double timeToFirstFrame(const QString& program, const QStringList& args) {
    QTemporaryDir storage;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), storage.path());
    process.setProcessEnvironment(env);
    // The marker comes on standard error. Waiting on the default channel, standard output,
    // every wait ran its full 20 ms, which rounded each figure up to the next 20 ms.
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return -1;
    QByteArray err;
    double ms = -1;
    while (clock.elapsed() < 30000) {
        process.waitForReadyRead(20);
        err += process.readAllStandardError();
        if (err.contains(kMarker)) {
            ms = clock.nsecsElapsed() / 1e6;
            break;
        }
        if (process.state() != QProcess::Running)
            break;
    }
    process.kill();
    process.waitForFinished(5000);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return runBare(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString mirvale = QCoreApplication::applicationDirPath() + QStringLiteral("/mirvale");
    std::vector<double> appTimes, bareTimes;
    // Alternate the two so that a busy moment of the machine hits both alike.
    for (int i = 0; i < 7; ++i) {
        bareTimes.push_back(timeToFirstFrame(self, {QStringLiteral("--bare")}));
        appTimes.push_back(timeToFirstFrame(mirvale, {}));
    }
    const double a = median(appTimes);
    const double b = median(bareTimes);
    std::printf("startup_first_frame: %.1f ms | baseline %.1f ms | ratio %.2f\n", a, b,
                b > 0 ? a / b : 0.0);
    return a > 0 && b > 0 ? 0 : 1;
}
