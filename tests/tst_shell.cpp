/*
 * Runs the app inside the test process through AppHarness and checks the shell from outside: its
 * screens and history, its scaling, its key handling and what it saves. A test of a run calls
 * start(), waits for the home screen, then acts on run.app() or run.stage() and compares the
 * history, the painted pixels or the files in the temporary storage. Settings and selection are
 * changed directly on AppHarness::current(), so the next save or screen change has to pick them
 * up. The rosette and word store tests use LoadingCover and CoverWords without a run, and the last
 * test starts the built executable as a process of its own.
 */
#include "AppHarness.h"

#include "interface/loading/CoverWords.h"
#include "interface/loading/LoadingCover.h"
#include "interface/shell/Screen.h"
#include "interface/shell/ScreenFactory.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "platform/Stage.h"
#include "services/PlatformNames.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QGraphicsPathItem>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {
// Records the key presses that reach an object, after the application-level filters.
class KeyRecorder : public QObject {
public:
    // In order of arrival, so a comparison checks the order as well as the set.
    QList<int> keys;
    // Qt calls filters on the application object before those on the receiver. A key that the
    // shell swallows at application level therefore does not get here, while one that passes is
    // recorded just before the widget handles it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent*>(event)->key();
        // False lets the event go on to the widget, so recording does not alter what is being
        // tested.
        return false;
    }
};

// Kept at file level because a message handler is a plain function pointer and can carry no state.
// It outlives a data row, so backKeysAreSwallowed() sets it to 0 before counting.
int s_backLines = 0;
void countBackLines(QtMsgType, const QMessageLogContext&, const QString& message) {
    // The whole line has to match, so the same log line for another screen would not be counted.
    // Other messages are dropped while this handler is installed.
    if (message == QLatin1String("hardBck: hme"))
        ++s_backLines;
}

// Whether two outlines have the same commands at points no further apart than `tolerance`.
bool sameOutline(const QPainterPath& a, const QPainterPath& b, qreal tolerance) {
    // Comparing the counts first keeps the index valid for both paths in the loop below.
    if (a.elementCount() != b.elementCount())
        return false;
    // The tolerance applies to x and y separately. A cubic is stored as three elements, so its
    // control points are compared too, not just where it ends.
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element x = a.elementAt(i);
        const QPainterPath::Element y = b.elementAt(i);
        if (x.type != y.type || qAbs(x.x - y.x) > tolerance || qAbs(x.y - y.y) > tolerance)
            return false;
    }
    return true;
}
} // namespace

// Qt Test runs the private slots in turn, and a slot named with _data supplies the rows for the
// slot of the same name. Tests that need a running app make their own AppHarness as a local, so
// one run ends before the next test begins.
class TstShell : public QObject {
    Q_OBJECT
private slots:
    void startOpensHome() {
        AppHarness run;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        // Exactly one entry: opening the home screen must not leave anything before it to go back
        // to.
        QCOMPARE(AppHarness::current().app()->history().list(), QStringList{ScreenKeys::HOME});
        // Ground and loading cover beneath, the screen above them, the focus ring over all.
        QCOMPARE(run.app()->childItems().size(), 4);
        QVERIFY(run.stage()->isVisible());
    }

    // The surface is 600 by 1000 units and must be fitted whole into a window of any of these
    // shapes. The checks go from geometry to pixels: size, centring, equal scales, a round item,
    // then the colours in the margins.
    void surfaceKeepsItsProportions() {
        AppHarness run;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        Stage* stage = run.stage();
        // One run through the shapes: every resize takes effect at once.
        for (const QSize& window : {QSize(360, 800), QSize(1600, 900), QSize(800, 800),
                                    QSize(1200, 700), QSize(468, 780)}) {
            stage->resize(window);
            // The viewport may get its new size only once events have been handled, so this waits.
            // Mapping points earlier would measure the previous window shape.
            QTRY_COMPARE(stage->viewport()->size(), window);
            // The tighter side decides. At 360 x 800 the ratios are 0.6 and 0.8, so 0.6 is used
            // and the surface is 360 x 600 with 100 pixels free above and below. At 1600 x 900 it
            // is 0.9, giving 540 x 900 with 530 free on either side.
            const qreal scale = qMin(window.width() / 600.0, window.height() / 1000.0);
            // The whole surface in view, as wide against its height as it was designed, and
            // centred to the pixel.
            const QRect surface(stage->mapFromScene(QPointF(0, 0)),
                                stage->mapFromScene(QPointF(600, 1000)));
            // A QRect made from two corner points counts both end pixels, so corners at 0 and 360
            // give a width of 361. The tolerance of one pixel takes that in.
            QVERIFY2(
                qAbs(surface.width() - 600 * scale) <= 1 &&
                    qAbs(surface.height() - 1000 * scale) <= 1,
                qPrintable(QStringLiteral("%1 x %2").arg(surface.width()).arg(surface.height())));
            QVERIFY(qAbs(surface.left() - (window.width() - surface.width()) / 2) <= 1);
            QVERIFY(qAbs(surface.top() - (window.height() - surface.height()) / 2) <= 1);
            const QTransform view = stage->viewportTransform();
            // Equal scales across and down are what keep the proportions; two sizes that each
            // round well could still hide a slight stretch.
            QCOMPARE(view.m11(), view.m22());

            // Round pieces stay round: the header's medallion as painted is as tall as wide.
            const QImage frame = stage->viewport()->grab().toImage();
            Node* medallion = run.screen()->child(QStringLiteral("btnLng"));
            // deviceTransform() combines the item's own transforms, those of its parents and the
            // view's, so an unequal scale at any level shows up here as a width that differs from
            // the height.
            const QRectF drawn =
                medallion->deviceTransform(view).mapRect(medallion->boundingRect());
            QCOMPARE(drawn.width(), drawn.height());
            // The ground fills the margins with the paper's gradient, which runs on down the
            // sides and holds its end colours above and below: no bare view, no screen part
            // (the shade along the surface's sides aside).
            const auto paper = [&](int y) {
                // t is 0 at the surface's top edge and 1 at its bottom edge, and is clamped
                // outside. At 360 x 800, y = 400 gives (400 - 100) / 600 = 0.5, so green is 227,
                // halfway between 236 and 218; y = 1 is above the surface and gets the start
                // colour.
                const qreal t = qBound(0.0, (y - surface.top()) / (1000 * scale), 1.0);
                return QColor::fromRgbF(0xf5 / 255.0 + t * (0xe8 - 0xf5) / 255.0,
                                        0xec / 255.0 + t * (0xda - 0xec) / 255.0,
                                        0xd7 / 255.0 + t * (0xbb - 0xd7) / 255.0);
            };
            // A tenth of the way down the surface, where the gradient has already moved off its
            // start colour, so a flat fill in the margin would be noticed further down at the
            // latest.
            const int high = surface.top() + surface.height() / 10;
            QList<QPoint> margin;
            // Points are taken only where a margin exists, and a gap of up to two pixels counts as
            // none because of rounding. The wide windows are sampled at the sides, 360 x 800 above
            // and below, and 468 x 780 not at all, since both its ratios are 0.78.
            if (surface.left() > 2)
                margin << QPoint(1, high) << QPoint(surface.left() / 2, high)
                       << QPoint(window.width() - 2, high)
                       << QPoint(window.width() - 2, surface.bottom() - 2);
            if (surface.top() > 2)
                margin << QPoint(window.width() / 2, 1)
                       << QPoint(window.width() / 2, window.height() - 2);
            for (const QPoint& at : margin) {
                const QColor c = frame.pixelColor(at);
                const QColor want = paper(at.y());
                // Three steps per channel allow for rounding in the painted gradient.
                QVERIFY2(qAbs(c.red() - want.red()) <= 3 && qAbs(c.green() - want.green()) <= 3 &&
                             qAbs(c.blue() - want.blue()) <= 3,
                         qPrintable(QStringLiteral("%1 x %2 at %3,%4: %5, not %6")
                                        .arg(window.width())
                                        .arg(window.height())
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(c.name(), want.name())));
            }
        }
    }

    void historyAcrossScreenSwitches() {
        AppHarness run;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        // A QPointer turns null when its object is destroyed, which makes the end of the old
        // screen observable. It has to be taken before go(), while the home screen is still the
        // current one.
        QPointer<Screen> home = run.screen();
        run.app()->go(ScreenKeys::READING);
        QVERIFY(run.waitForScreen(ScreenKeys::READING));
        QCOMPARE(AppHarness::current().app()->history().list(),
                 (QStringList{ScreenKeys::HOME, ScreenKeys::READING}));
        // A screen is never reused: the old one is gone once the loop has turned.
        QTRY_VERIFY(home.isNull());
        // With true as the second argument the history ends up holding the target alone. The call
        // above, without it, added its screen to the list.
        run.app()->go(ScreenKeys::HOME, true);
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        QCOMPARE(AppHarness::current().app()->history().list(), QStringList{ScreenKeys::HOME});
        // The same count as after a plain start, so neither of the screens left behind is still a
        // child of the shell.
        QCOMPARE(run.app()->childItems().size(), 4);
    }

    void removingAScreenShowsTheLoadingCover_data() {
        QTest::addColumn<QString>("lng");
        QTest::addRow("fa") << "fa";
        QTest::addRow("en") << "en";
    }
    // Removes the current screen without naming a successor, which leaves the cover as the thing
    // to be seen. Both languages are run because the cover keeps a separate layer of words for
    // each.
    void removingAScreenShowsTheLoadingCover() {
        QFETCH(QString, lng);
        AppHarness run;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        // Set after the app has started, so the cover must take its language at the moment the
        // screen is removed and not keep the one from the start.
        AppHarness::current().settings().language = lng;
        run.app()->removeScreen(run.screen());
        QVERIFY(run.screen() == nullptr);
        QVERIFY(run.app()->loading()->isVisible());
        QCOMPARE(run.app()->loading()->state(), lng);

        // The words are drawn from stored outlines; they must still be what the embedded face
        // sets, centred on the cover's line of text.
        auto* words = qgraphicsitem_cast<QGraphicsPathItem*>(run.app()->loading()->stateLayer(lng));
        QVERIFY(words);
        QVERIFY(words->isVisible());
        const auto set =
            std::find_if(CoverWords::all().begin(), CoverWords::all().end(),
                         [&](const CoverWords::Words& w) { return w.language == lng; });
        QVERIFY(set != CoverWords::all().end());
        const QPainterPath typeset = CoverWords::shape(*set);
        // Two empty paths would compare as equal. Asking for more than 100 elements makes sure
        // that real letter shapes were set before the comparison counts for anything.
        QVERIFY(typeset.elementCount() > 100);
        QVERIFY2(sameOutline(words->path(), typeset, 0.01),
                 "the stored outline is stale: run tools/cover-words");
        // The box of the drawn shapes, not of the line they were set on. 300 is the middle of the
        // 600 unit width, and 12 units of leeway cover the difference between ink and line.
        const QRectF ink = words->path().boundingRect();
        QVERIFY(qAbs(ink.center().x() - 300) < 12);
        QVERIFY(qAbs(ink.center().y() - 600) < 12);
    }

    // drawnFor is the transform handed to prerender(), paintedWith the one in force when the cover
    // is painted. The first three rows use the same for both; the others paint under a transform
    // the art was not drawn for, and the picture must come out the same.
    void rosetteDrawnAheadLooksAsDrawnInPlace_data() {
        QTest::addColumn<QTransform>("drawnFor");
        QTest::addColumn<QTransform>("paintedWith");
        const QTransform phone = QTransform::fromScale(0.75, 0.75);
        const QTransform desktop = QTransform::fromScale(0.9, 0.78);
        QTest::addRow("phone") << phone << phone;
        QTest::addRow("unequal scales") << desktop << desktop;
        QTest::addRow("high density")
            << QTransform::fromScale(2.25, 2.25) << QTransform::fromScale(2.25, 2.25);
        // The scale is applied first and the shift second, so 3 and 7 are whole device pixels. The
        // other order would scale the shift as well, to 2.25 and 5.25.
        QTest::addRow("moved by whole pixels") << phone << phone * QTransform::fromTranslate(3, 7);
        QTest::addRow("moved by a fraction") << phone << phone * QTransform::fromTranslate(0.5, 0);
        QTest::addRow("another scale") << phone << desktop;
    }
    void rosetteDrawnAheadLooksAsDrawnInPlace() {
        QFETCH(QTransform, drawnFor);
        QFETCH(QTransform, paintedWith);
        // Both covers are painted by the same code onto white, so a difference can come only from
        // the cover. The eight spare pixels leave room for the shifted rows, whose largest shift
        // is 7.
        const auto paint = [&](LoadingCover& cover) {
            QImage image(QSize(600, 1000) * paintedWith.m22() + QSize(8, 8),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setTransform(paintedWith);
            // Called directly, without a scene or a view, hence no style option and no widget.
            cover.paint(&painter, nullptr, nullptr);
            return image;
        };
        LoadingCover inPlace;
        LoadingCover ahead;
        ahead.prerender(drawnFor);
        // Until there is art, painting would not exercise it, and the comparison would prove
        // nothing about drawing ahead.
        QTRY_VERIFY(ahead.hasArt());
        const QImage expected = paint(inPlace);
        const QImage actual = paint(ahead);
        // The largest difference in a single colour channel over the whole image. A mean would let
        // a small misplaced piece vanish among the many equal pixels.
        int worst = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = expected.pixel(x, y);
                const QRgb b = actual.pixel(x, y);
                worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                  qAbs(qBlue(a) - qBlue(b))});
            }
        }
        // Blending the rosette's layers onto a clear image first rounds a little differently.
        QVERIFY2(worst <= 3, qPrintable(QString("differs by %1").arg(worst)));
    }

    // cut is the number of bytes kept, with -1 for no cut; patch overwrites the first bytes;
    // readable is whether decode() should return anything.
    void coverWordsStore_data() {
        QTest::addColumn<int>("cut");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<bool>("readable");
        QTest::addRow("whole") << -1 << QByteArray() << true;
        QTest::addRow("empty") << 0 << QByteArray() << false;
        QTest::addRow("magic only") << 4 << QByteArray() << false;
        QTest::addRow("cut inside a code") << 6 << QByteArray() << false;
        QTest::addRow("cut inside the commands") << 40 << QByteArray() << false;
        QTest::addRow("wrong magic") << -1 << QByteArray("XXXX") << false;
    }
    void coverWordsStore() {
        QFETCH(int, cut);
        QFETCH(QByteArray, patch);
        QFETCH(bool, readable);
        // Holds a move, a straight line, a curve and the line that closeSubpath() adds, with a
        // fractional coordinate among them, so the store has to carry all these kinds of element.
        QPainterPath square;
        square.moveTo(1, 2);
        square.lineTo(3.25, 2);
        square.cubicTo(4, 2, 4, 5, 3.25, 5);
        square.closeSubpath();
        // The second outline is shifted by 10, so that entries stored under the wrong language
        // would be noticed.
        QByteArray bytes = CoverWords::encode({{"fa", square}, {"en", square.translated(10, 0)}});
        if (cut >= 0)
            bytes.truncate(cut);
        // An empty patch replaces nothing. The four bytes of "XXXX" take the place of the first
        // four, so the length stays the same and only the magic is wrong.
        bytes.replace(0, patch.size(), patch);
        // Damaged input must give an empty hash and not the part that could still be read, even
        // when the cut comes late in the data.
        const QHash<QString, QPainterPath> read = CoverWords::decode(bytes);
        QCOMPARE(!read.isEmpty(), readable);
        if (readable) {
            QVERIFY(sameOutline(read.value("fa"), square, 1e-6));
            QVERIFY(sameOutline(read.value("en"), square.translated(10, 0), 1e-6));
            // A new QPainterPath fills by the odd-even rule and the square above does not change
            // that, so the winding rule must be set on the way through the store.
            QCOMPARE(read.value("fa").fillRule(), Qt::WindingFill);
        }
    }

    void backKeysAreSwallowed_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toWindow");
        // As the platform delivers a key (to the window, which hands it to the widget in focus)
        // and as a key sent straight to the widget arrives.
        QTest::addRow("backspace at the window") << int(Qt::Key_Backspace) << true;
        QTest::addRow("back at the window") << int(Qt::Key_Back) << true;
        QTest::addRow("backspace at the widget") << int(Qt::Key_Backspace) << false;
        QTest::addRow("back at the widget") << int(Qt::Key_Back) << false;
    }
    void backKeysAreSwallowed() {
        QFETCH(int, key);
        QFETCH(bool, toWindow);
        AppHarness run;
        // No entry plays: a key during one is spent on ending it, and would not pass.
        run.durations().home = 0;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        KeyRecorder recorder;
        run.stage()->installEventFilter(&recorder);
        // keyClick() on the QWindow goes in where the platform's keys do and is passed on to the
        // focus widget. On the widget it skips that step. The shell has to catch the key on both
        // routes without handling it twice.
        const auto send = [&](Qt::Key k) {
            if (toWindow)
                QTest::keyClick(run.stage()->windowHandle(), k);
            else
                QTest::keyClick(run.stage(), k);
        };
        QVERIFY(run.stage()->windowHandle());
        s_backLines = 0;
        // The handler is in place just for the two key presses and is taken out before the checks.
        // A failing check returns from the function at once, and would otherwise leave the
        // counting handler installed for later tests.
        const QtMessageHandler previous = qInstallMessageHandler(countBackLines);
        send(Qt::Key(key));
        send(Qt::Key_A);
        qInstallMessageHandler(previous);
        // The screen's name is logged once; the key neither reaches the widget nor changes the
        // screen; other keys pass.
        QCOMPARE(s_backLines, 1);
        // Key_A acts as the control: its arrival shows that the recorder and the route work, so
        // the absence of the back key means that it was swallowed.
        QCOMPARE(recorder.keys, QList<int>{Qt::Key_A});
        QCOMPARE(run.screen()->objectName(), ScreenKeys::HOME);
        QCOMPARE(AppHarness::current().app()->history().list(), QStringList{ScreenKeys::HOME});
    }

    void iosTakesNoKeys() {
        // The shell decides at its start whether it takes keys; start one by hand on "Ios".
        AppHarness run;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        // The harness's own shell filters keys for the whole application and would swallow the
        // backspace before the second stage saw it.
        qApp->removeEventFilter(run.app());
        Stage stage(QSizeF(600, 1000));
        auto* app = new Shell(*run.main()->services());
        app->setScreenMaker(&ScreenFactory::create);
        stage.setRoot(app);
        // Has to come before init(), because that is where the shell settles whether to take keys.
        run.services().platform().setName(PlatformNames::IOS);
        app->init();
        KeyRecorder recorder;
        stage.installEventFilter(&recorder);
        QTest::keyClick(&stage, Qt::Key_Backspace);
        // The same key that is swallowed in backKeysAreSwallowed() must reach the widget here.
        QCOMPARE(recorder.keys, QList<int>{Qt::Key_Backspace});
    }

    void deactivationSavesPositionThenSettings() {
        AppHarness run;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        QCOMPARE(run.storage().read("MV4_0/stn.txt"), QByteArray("fa,ar,1,m,1"));
        QCOMPARE(run.storage().read("MV4_0/ext.txt"), QByteArray());

        // All five stored settings are moved off their start values, so a field that is not
        // written, or is written in the wrong place, changes the line. The file's order is
        // language, text language, Persian reader, text size, reciter.
        AppHarness::current().settings().language = "en";
        AppHarness::current().settings().textLanguage = "en";
        AppHarness::current().settings().textSize = "l";
        AppHarness::current().settings().persianReader = "2";
        AppHarness::current().settings().reciter = "3";
        AppHarness::current().selection().chapter = 36;
        AppHarness::current().selection().page = 3;
        // Emitting the signal by hand runs the app's connected slots without the platform having
        // to change its state.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QCOMPARE(run.storage().read("MV4_0/stn.txt"), QByteArray("en,en,2,l,3"));
        QCOMPARE(run.storage().read("MV4_0/ext.txt"), QByteArray("36,3"));

        // Every report writes the values of that moment.
        AppHarness::current().selection().page = 4;
        AppHarness::current().settings().textSize = "s";
        emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        QCOMPARE(run.storage().read("MV4_0/stn.txt"), QByteArray("en,en,2,s,3"));
        QCOMPARE(run.storage().read("MV4_0/ext.txt"), QByteArray("36,4"));

        // These two are not part of the stored line. After the restart they must be back at their
        // start values, while the stored ones return as last saved.
        AppHarness::current().settings().audioMode = "pge";
        AppHarness::current().settings().speed = "f";
        QVERIFY(run.restart());
        QCOMPARE(AppHarness::current().settings().stored(),
                 (QStringList{"en", "en", "2", "s", "3"}));
        QCOMPARE(AppHarness::current().selection().chapter, 36u);
        QCOMPARE(AppHarness::current().selection().page, 4u);
        QCOMPARE(AppHarness::current().settings().audioMode, QStringLiteral("con"));
        QCOMPARE(AppHarness::current().settings().speed, QStringLiteral("r"));
    }

    // Sends the test process itself SIGTERM. By default that signal would end the process, so
    // getting as far as the checks already shows that the running app has taken it over.
    void sessionSignalSavesTheRun() {
        AppHarness run;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        AppHarness::current().selection().chapter = 36;
        AppHarness::current().selection().page = 3;
        AppHarness::current().settings().language = "en";
        ::raise(SIGTERM);
        // Waits with the event loop running, since the save need not be done when raise() returns.
        // The settings are then read without waiting, so they must be on disk by the time the
        // position is.
        QTRY_COMPARE(run.storage().read("MV4_0/ext.txt"), QByteArray("36,3"));
        QCOMPARE(run.storage().read("MV4_0/stn.txt"), QByteArray("en,ar,1,m,1"));
    }

    void untouchedFirstRunEndedBySigtermKeepsItsStartFiles() {
        // A real process on an empty storage folder, ended the way a session ends it.
        TempStorage storage;
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child has to write to the very folder that storage reads below, so the variable is
        // passed on as it stands once TempStorage exists.
        env.insert("XDG_DATA_HOME", qEnvironmentVariable("XDG_DATA_HOME"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(MIRVALE_BIN_DIR "/mirvale"), {});
        QVERIFY(app.waitForStarted());
        QByteArray out;
        // Output is appended on each try, so a message that arrives in two pieces is still found.
        // What has come so far is printed if 20 seconds pass without it.
        QTRY_VERIFY2_WITH_TIMEOUT((out += app.readAll()).contains("First frame painted"),
                                  out.constData(), 20000);
        QTest::qWait(300);
        app.terminate();
        QVERIFY(app.waitForFinished(10000));
        // NormalExit means that the app handled the signal and left by its own exit; a process
        // killed by SIGTERM would be reported as crashed.
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QCOMPARE(storage.read("MV4_0/log.txt"), QByteArray("0@0"));
        QCOMPARE(storage.read("MV4_0/stn.txt"), QByteArray("fa,ar,1,m,1"));
        // Existence is checked apart from the content, because an empty result alone does not show
        // that the file was created.
        QVERIFY(QFile::exists(storage.path("MV4_0/ext.txt")));
        QCOMPARE(storage.read("MV4_0/ext.txt"), QByteArray());
    }
};

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
