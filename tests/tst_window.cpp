// The window as a desktop shows it: its icon, drawn from the installed icon's picture, and its
// title, the app's name in the interface language, following the language button.
#include "AppHarness.h"

#include "interface/home/HomeScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "platform/Stage.h"
#include "services/Settings.h"

#include <QtTest>

class TstWindow : public QObject {
    Q_OBJECT
private slots:
    void iconAndTitle();
};

void TstWindow::iconAndTitle() {
    AppHarness app;
    AppHarness::current().durations().home = 0;
    AppHarness::current().settings().language = QStringLiteral("fa");
    QVERIFY(app.start());
    const auto homeLive = [&app] {
        auto* home = qobject_cast<Home::HomeScreen*>(app.screen());
        return home && home->isLive();
    };
    QTRY_VERIFY_WITH_TIMEOUT(homeLive(), 10000);
    Stage* stage = app.stage();
    QCOMPARE(stage->windowTitle(), QStringLiteral("میرواله"));
    const QIcon icon = stage->windowIcon();
    for (const int size : {16, 32, 48, 128}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                 qPrintable(QString::number(size)));
        // The picture, not an empty square: transparent corners, the paper disc above the book.
        const QImage image = icon.pixmap(size).toImage();
        QVERIFY(qAlpha(image.pixel(0, 0)) < 64);
        QVERIFY(qGray(image.pixel(size / 2, size * 32 / 100)) > 160);
    }
    // The language button names the window anew, both ways.
    for (const QString& title : {QStringLiteral("Mirvale"), QStringLiteral("میرواله")}) {
        AppHarness::tap(app.screen()->child<Node>(QStringLiteral("btnLng")));
        QTRY_COMPARE(stage->windowTitle(), title);
    }
}

QTEST_MAIN(TstWindow)
#include "tst_window.moc"
