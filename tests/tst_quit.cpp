#include "AppHarness.h"

#include "ContentServerProcess.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Shell.h"
#include "TestMain.h"
#include "TestSupport.h"

#include "interface/home/HomeScreen.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shell/Screen.h"
#include "interface/Startup.h"
#include "platform/Node.h"
#include "platform/PcmPlayer.h"
#include "platform/Stage.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
// Chapter 2 has pages enough to run on through.
constexpr int CHP = 2;
// Moments per player, and apps quit at once.
constexpr int RUNS = 25;
constexpr int AT_ONCE = 5;
const char* const CHILD = "-quit-child";
// What the child says, in the order it happens.
const QList<QByteArray> STEPS = {"opened", "decoding", "playing"};

// What the child sets before it enters the reading screen, and so saves when it quits.
void chooseSettings(Settings& settings) {
    settings.language = QStringLiteral("en");
    settings.textLanguage = QStringLiteral("ar");
    settings.reciter = QStringLiteral("2");
}

void say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The app as the executable runs it, driven into playback through its screens: OK on the home
// screen, then the audio button. It says on its standard output how far it got, and a line on
// its standard input closes its window.
int child(int argc, char** argv) {
    return Startup::run(argc, argv, [](Startup& entry) {
        entry.app()->durations().home = 0;
        entry.app()->durations().reading = 0;
        auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &entry);
        QObject::connect(input, &QSocketNotifier::activated, &entry, [&entry, input] {
            char c = 0;
            if (::read(STDIN_FILENO, &c, 1) == 1) {
                input->setEnabled(false);
                entry.stage()->close();
            }
        });
        auto* watch = new QTimer(&entry);
        QObject::connect(watch, &QTimer::timeout, &entry, [&entry] {
            static int stage = 0;
            static uint32_t page = 0;
            Screen* screen = entry.app()->current();
            if (stage == 0) {
                auto* home = qobject_cast<Home::HomeScreen*>(screen);
                if (!home || !home->isLive())
                    return;
                chooseSettings(entry.services()->settings());
                entry.services()->settings().audioMode = qEnvironmentVariable("MIRVALE_QUIT_MODE");
                entry.services()->selection().chapter = CHP;
                entry.services()->selection().page = 1;
                home->update();
                AppHarness::tap(home->child<Node>(QStringLiteral("btnOk")));
                stage = 1;
            } else if (stage == 1) {
                auto* shw = qobject_cast<Reading::ReadingScreen*>(screen);
                if (!shw || !shw->isLive())
                    return;
                AppHarness::tap(shw->child<Node>(QStringLiteral("btnAud")));
                say("opened");
                stage = 2;
            } else {
                const uint32_t shown = entry.services()->selection().page;
                if (page != shown)
                    say("page " + QByteArray::number(page = shown));
                PcmPlayer* player = TestPlayer::inUse(&entry.services()->player());
                if (stage == 2 && player && !player->isLoaded()) {
                    say("decoding");
                    stage = 3;
                }
                if (stage < 4 && player && player->isPlaying()) {
                    say("playing");
                    stage = 4;
                }
            }
        });
        watch->start(2);
    });
}

// One run of the app, quit at a moment after it has said `trigger`.
struct Run {
    QString what;
    QByteArray trigger;
    int delayMs = 0;
    bool byWindow = false;
    QString mode;
    std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
    QString storage;
    std::unique_ptr<QProcess> app = std::make_unique<QProcess>();
    QByteArray heard;
    QByteArray errors;
    QStringList pages{QStringLiteral("1")};
    QElapsedTimer since;
    bool quit = false;
};

QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("-");
}
} // namespace

// Quitting the real app, by a signal or by its window, at any moment of a download, of
// decoding or of playback, ends it with exit status 0 and its state saved.
class TstQuit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_server.start());
        // Slow enough that downloads are still running at some of the moments.
        QVERIFY(m_server.setFault(QStringLiteral("/Audio-quran/"), QStringLiteral("rate=120000")));
    }

    void quitAtRandomMoments() {
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        QStringList failures;
        for (int first = 0; first < RUNS; first += AT_ONCE) {
            std::vector<std::unique_ptr<Run>> runs;
            for (int i = first; i < qMin(RUNS, first + AT_ONCE); ++i)
                runs.push_back(start(i, random));
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 60000) {
                bool running = false;
                for (auto& run : runs) {
                    drive(*run);
                    running = running || run->app->state() != QProcess::NotRunning;
                }
                if (!running)
                    break;
                QTest::qWait(2);
            }
            for (auto& run : runs)
                failures += check(*run);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

private:
    std::unique_ptr<Run> start(int i, QRandomGenerator& random) {
        auto run = std::make_unique<Run>();
        // Moments in turn: during the page's download, while it is decoded, while it plays
        // and the next page is fetched and decoded to follow it.
        switch (i % 3) {
        case 0:
            run->trigger = "opened";
            run->delayMs = random.bounded(1200);
            break;
        case 1:
            run->trigger = "decoding";
            run->delayMs = random.bounded(150);
            break;
        default:
            run->trigger = "playing";
            run->delayMs = random.bounded(2500);
            break;
        }
        run->byWindow = i % 5 == 4;
        run->mode = i % 2 ? QStringLiteral("pge") : QStringLiteral("con");
        run->what =
            QStringLiteral("%1 ms after \"%2\", %3, mode %4")
                .arg(run->delayMs)
                .arg(QString::fromLatin1(run->trigger),
                     run->byWindow ? QStringLiteral("window closed") : QStringLiteral("SIGTERM"),
                     run->mode);
        // The storage folder of the child, with the content server's addresses in it.
        {
            TempStorage storage;
            qputenv("XDG_DATA_HOME", run->home->path().toUtf8());
            m_server.installUrls(storage);
            run->storage = storage.root();
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), run->home->path());
        env.insert(QStringLiteral("MIRVALE_QUIT_MODE"), run->mode);
        // Under the sanitizers (scripts/sanitize) this test looks for crashes and for memory
        // errors; a transfer cut off by the quit leaves a few buffers of Qt Network's own thread
        // behind, which the leak check would count. Leaks are the other tests' business.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":detect_leaks=0"));
        run->app->setProcessEnvironment(env);
        run->app->setProcessChannelMode(QProcess::SeparateChannels);
        run->app->start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(CHILD), QStringLiteral("-player"),
                         QString::fromLatin1(TestPlayer::name())});
        return run;
    }

    void drive(Run& run) {
        run.heard += run.app->readAllStandardOutput();
        run.errors += run.app->readAllStandardError();
        const QList<QByteArray> lines = run.heard.split('\n');
        for (const QByteArray& line : lines) {
            if (line.startsWith("page ") && !run.pages.contains(line.mid(5)))
                run.pages << QString::fromLatin1(line.mid(5));
            // A step passed between two looks counts as reached.
            if (!run.since.isValid() && STEPS.indexOf(line) >= STEPS.indexOf(run.trigger))
                run.since.start();
        }
        if (run.quit || !run.since.isValid() || run.since.elapsed() < run.delayMs ||
            run.app->state() != QProcess::Running)
            return;
        run.quit = true;
        if (run.byWindow)
            run.app->write("x");
        else
            ::kill(pid_t(run.app->processId()), SIGTERM);
    }

    QStringList check(Run& run) {
        QStringList failures;
        // A sanitizer's report from its start, or else the end of what the app wrote.
        const qsizetype report = run.errors.indexOf("ERROR: ");
        const QByteArray told = report >= 0 ? run.errors.mid(report, 6000) : run.errors.right(1500);
        const auto fail = [&](const QString& why) {
            failures << run.what + ": " + why + "\n" + QString::fromLocal8Bit(told);
        };
        if (run.app->state() != QProcess::NotRunning) {
            run.app->kill();
            run.app->waitForFinished(5000);
            fail(run.quit ? QStringLiteral("still running after the quit")
                          : QStringLiteral("never got to \"%1\"").arg(run.trigger));
            return failures;
        }
        if (run.app->exitStatus() != QProcess::NormalExit)
            fail(QStringLiteral("ended by a crash"));
        else if (run.app->exitCode() != 0)
            fail(QStringLiteral("exit status %1").arg(run.app->exitCode()));
        Settings chosen;
        chooseSettings(chosen);
        const QString settings = readFile(run.storage + QStringLiteral("/MV4_0/stn.txt"));
        if (settings != chosen.stored().join(QLatin1Char(',')))
            fail(QStringLiteral("settings saved as %1").arg(settings));
        const QStringList position =
            readFile(run.storage + QStringLiteral("/MV4_0/ext.txt")).split(QLatin1Char(','));
        if (position.value(0) != QString::number(CHP) || !run.pages.contains(position.value(1)))
            fail(QStringLiteral("position saved as %1, pages shown %2")
                     .arg(position.join(QLatin1Char(',')), run.pages.join(QLatin1Char(' '))));
        return failures;
    }

    ContentServerProcess m_server;
};

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], CHILD) == 0)
            return child(argc, argv);
    }
    return runPlayerTest(argc, argv, [] { return static_cast<QObject*>(new TstQuit); });
}
#include "tst_quit.moc"
