// Renders the app's screens and panels in both interface languages to PNG files.
//   mirvale-screenshots [OUTDIR] [WIDTHxHEIGHT]
// Runs under any platform plug-in; QT_QPA_PLATFORM=offscreen needs no display.
#include "Shooter.h"

#include "app/_loading/Loading.h"
#include "app/App.h"
#include "app/Pth.h"
#include "app/Screen.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QTextStream>

namespace {
// Long enough for every first entry animation of a run to end.
constexpr int kEntryMs = 6500;

void shell(Shooter& s, const QString& lng) {
    App* app = Pth::app;
    Screen* screen = Pth::thsPge();
    if (screen)
        screen->setVisible(false);
    app->loading()->show();
    s.shoot(QStringLiteral("loading_") + lng);
    app->loading()->hide();
    s.shoot(QStringLiteral("shell_") + lng);
    if (screen)
        screen->setVisible(true);
}

void home(Shooter& s, const QString& lng) {
    if (!s.waitForScreen(QStringLiteral("hme")))
        return;
    Shooter::settle(kEntryMs);
    s.shoot(QStringLiteral("home_") + lng);
    if (s.tap(QStringLiteral("ftr/btnVer"))) {
        Shooter::settle(kEntryMs);
        s.shoot(QStringLiteral("home_keypad_") + lng);
    }
}
} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("mirvale"));
    QCoreApplication::setApplicationName(QStringLiteral("mirvale"));
    const QStringList args = qtApp.arguments();
    const QString out = args.value(1, QStringLiteral("screenshots"));
    QSize size(540, 900);
    if (args.size() > 2) {
        const QStringList wh = args.at(2).split(QLatin1Char('x'));
        if (wh.size() == 2)
            size = QSize(wh.at(0).toInt(), wh.at(1).toInt());
    }
    Shooter shooter(out, size);
    for (const QString& lng : {QStringLiteral("fa"), QStringLiteral("en")}) {
        if (!shooter.startRun(lng + QStringLiteral(",ar,1,m,1"))) {
            QTextStream(stderr) << "the app did not start\n";
            return 1;
        }
        shell(shooter, lng);
        home(shooter, lng);
        shooter.endRun();
    }
    return shooter.shots() > 0 ? 0 : 1;
}
