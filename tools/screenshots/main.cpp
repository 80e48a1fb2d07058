// Renders the app's screens and panels in both interface languages to PNG files.
//   mirvale-screenshots [OUTDIR] [WIDTHxHEIGHT] [SECTIONS]
// SECTIONS picks some of shell,home,scrolled,reading,focus,tools,downloads (all by default).
// Runs under any platform plug-in; QT_QPA_PLATFORM=offscreen needs no display.
#include "Shooter.h"

#include "interface/bookmarks/BookmarksPanel.h"
#include "interface/loading/LoadingCover.h"
#include "interface/search/SearchPanel.h"
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "platform/Stage.h"
#include "services/OfflineRecordings.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QTextStream>
#include <QWidget>
#include <QWindow>

namespace {
// Long enough for every first entry animation of a run to end.
constexpr int kEntryMs = 6500;

// Hides the current screen so that the pictures show the loading cover and then the bare shell.
// The screen is shown again at the end because home() carries on in the same run.
void shell(Shooter& s, const QString& language) {
    Shell* app = s.main()->app();
    Screen* screen = app->current();
    if (screen)
        screen->setVisible(false);
    app->loading()->appear();
    s.shoot(QStringLiteral("loading_") + language);
    app->loading()->disappear();
    s.shoot(QStringLiteral("shell_") + language);
    if (screen)
        screen->setVisible(true);
}

// Takes the home screen first, then each panel that its buttons open. Every round has to leave the
// home screen uncovered, since the next button is looked up and tapped there.
void home(Shooter& s, const QString& language) {
    if (!s.waitForScreen(QStringLiteral("hme")))
        return;
    Shooter::settle(kEntryMs);
    s.shoot(QStringLiteral("home_") + language);
    for (const auto& [button, name] :
         {std::pair{QStringLiteral("ftr/btnVer"), QStringLiteral("home_keypad_")},
          std::pair{QStringLiteral("ftr/btnPge"), QStringLiteral("home_keypad_page_")}}) {
        // A button that is missing or hidden costs only its own picture; the round is skipped and
        // the others still run.
        if (!s.tap(button))
            continue;
        Shooter::settle(kEntryMs);
        s.shoot(name + language);
        // "top" stands for whatever panel was just opened, so the same path closes each of them.
        // The wait after it gives the panel time to go before the next tap, which would otherwise
        // land on it.
        s.tap(QStringLiteral("top/btnOk"));
        Shooter::settle(800);
    }
    // Panels close through their own OK button.
    const QList<QPair<QString, QString>> panels = {
        {QStringLiteral("ftr/btnStn"), QStringLiteral("settings_")},
        {QStringLiteral("ftr/btnAbt"), QStringLiteral("about_")},
        {QStringLiteral("hdr/btnNws"), QStringLiteral("news_")},
    };
    for (const auto& [button, name] : panels) {
        if (!s.tap(button))
            continue;
        Shooter::settle(kEntryMs);
        s.shoot(name + language);
        s.tap(QStringLiteral("top/btnOk"));
        Shooter::settle(800);
    }
}

// Does no scrolling itself: the caller has to start the run with a last position in chapter 36,
// and this only waits for the home screen and takes the picture.
void homeScrolled(Shooter& s, const QString& language) {
    if (!s.waitForScreen(QStringLiteral("hme")))
        return;
    Shooter::settle(kEntryMs);
    s.shoot(QStringLiteral("home_chapter36_") + language);
}

// The reading screen for each text language and size; the first entry animates, the later
// ones stand at once.
void reading(Shooter& s, const QString& language) {
    if (!s.waitForScreen(QStringLiteral("hme")))
        return;
    Shooter::settle(kEntryMs);
    // Three sizes by three texts give nine reading pictures for each interface language. The
    // player adds two more for "ar" and two for "fa", at size "m" only.
    for (const QString& size : {QStringLiteral("s"), QStringLiteral("m"), QStringLiteral("l")}) {
        for (const QString& text :
             {QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("en")}) {
            // A reference to the running app's own settings, changed while the home screen is up,
            // so the reading screen is entered with the new values.
            Settings& settings = s.main()->services()->settings();
            settings.textSize = size;
            settings.textLanguage = text;
            if (!s.tap(QStringLiteral("ftr/btnOk")) || !s.waitForScreen(QStringLiteral("shw")))
                return;
            Shooter::settle(kEntryMs);
            s.shoot(QStringLiteral("reading_%1_%2_%3").arg(text, size, language));
            if (size == QLatin1String("m") && text != QLatin1String("en") &&
                s.tap(QStringLiteral("ftr/btnAud"))) {
                // Two pictures of one opening: the first after a short 150 ms to catch the cover,
                // the second about three seconds later with the player itself.
                Shooter::settle(150);
                s.shoot(QStringLiteral("reading_player_cover_%1_%2").arg(text, language));
                Shooter::settle(3000);
                s.shoot(QStringLiteral("reading_player_%1_%2").arg(text, language));
                s.tap(QStringLiteral("ftr/btnAud"));
                Shooter::settle(500);
            }
            // The next round taps "ftr/btnOk" on the home screen, so there is no point in going on
            // if the way back fails. Leaving here also skips the news picture below.
            if (!s.tap(QStringLiteral("ftr/btnBck")) || !s.waitForScreen(QStringLiteral("hme")))
                return;
            Shooter::settle(500);
        }
    }
    // The reading screen fetched the announcement; back home, its button offers it.
    Shooter::settle(1500);
    if (s.tap(QStringLiteral("hdr/btnNws"))) {
        Shooter::settle(kEntryMs);
        // Same file name as the news picture in home(). When both sections run and both take it,
        // this later one replaces the earlier, though shots() counts the two.
        s.shoot(QStringLiteral("news_") + language);
        s.tap(QStringLiteral("top/btnOk"));
        Shooter::settle(800);
    }
}
// A key as the platform delivers it, to the window.
void key(Shooter& s, Qt::Key code, int times = 1) {
    QWindow* window = s.main()->stage() ? s.main()->stage()->window()->windowHandle() : nullptr;
    // The native window may not exist yet. The caller is not told, so its next picture is still
    // taken, only without the effect of the keys.
    if (!window) {
        QTextStream(stderr) << "no window for the keys\n";
        return;
    }
    // Each press is paired with its release and given 150 ms, so the focus has moved on before the
    // next key arrives. Two Tabs therefore take at least 300 ms.
    for (int i = 0; i < times; ++i) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
        Shooter::settle(150);
    }
}

// The focus ring, moved by Tab, on the home screen, a panel and the reading screen.
void focus(Shooter& s, const QString& language) {
    if (!s.waitForScreen(QStringLiteral("hme")))
        return;
    Shooter::settle(kEntryMs);
    key(s, Qt::Key_Tab);
    s.shoot(QStringLiteral("focus_home_") + language);
    if (s.tap(QStringLiteral("ftr/btnStn"))) {
        Shooter::settle(kEntryMs);
        key(s, Qt::Key_Tab, 2);
        s.shoot(QStringLiteral("focus_settings_") + language);
        // Leaves the panel by keyboard, where the other sections tap its OK button. It has to be
        // gone before "ftr/btnOk" is tapped on the home screen below.
        key(s, Qt::Key_Escape);
        Shooter::settle(800);
    }
    if (!s.tap(QStringLiteral("ftr/btnOk")) || !s.waitForScreen(QStringLiteral("shw")))
        return;
    Shooter::settle(kEntryMs);
    key(s, Qt::Key_Tab, 2);
    s.shoot(QStringLiteral("focus_reading_") + language);
}

// The search panel with results in each text, a chosen result on the reading screen (a page
// with a verse of prostration, the verse marked, then the mark gone), a bookmark kept there and the
// bookmarks panel.
void tools(Shooter& s, const QString& language) {
    if (!s.waitForScreen(QStringLiteral("hme")))
        return;
    Shooter::settle(kEntryMs);
    // The order counts: "ar" must stay last, because its round leaves the home screen for the
    // reading screen, while the other two close the panel and need the home screen again for the
    // next search.
    const QList<QPair<QString, QString>> queries = {
        {QStringLiteral("fa"), QStringLiteral("مهربان")},
        {QStringLiteral("en"), QStringLiteral("merciful")},
        {QStringLiteral("ar"), QStringLiteral("يسجدون")},
    };
    for (const auto& [text, query] : queries) {
        if (!s.tap(QStringLiteral("tools/btnSrc")))
            return;
        Shooter::settle(800);
        // "top" with nothing after it gives the topmost panel itself. The cast gives null when
        // there is none or when it is something other than the search panel, and the section ends
        // there.
        auto* panel = qobject_cast<SearchPanel*>(s.part(QStringLiteral("top")));
        if (!panel)
            return;
        panel->setLanguage(text);
        panel->setQuery(query);
        Shooter::settle(300);
        s.shoot(QStringLiteral("search_%1_%2").arg(text, language));
        if (text != QLatin1String("ar")) {
            s.tap(QStringLiteral("top/btnOk"));
            Shooter::settle(800);
            continue;
        }
        panel->choose(1); // 7:206, a verse of prostration
        if (!s.waitForScreen(QStringLiteral("shw")))
            return;
        Shooter::settle(kEntryMs + 300);
        // The chosen verse, marked for a moment.
        s.shoot(QStringLiteral("reading_marked_%1").arg(language));
        s.tap(QStringLiteral("tools/btnBkm"));
        // Long enough for the mark on the verse to fade, so that this picture shows the same page
        // without it.
        Shooter::settle(3500);
        s.shoot(QStringLiteral("reading_sajda_%1").arg(language));
    }
    // The loop ends on the reading screen. The result of the tap is not looked at, since waiting
    // for the home screen answers the same question.
    s.tap(QStringLiteral("ftr/btnBck"));
    if (!s.waitForScreen(QStringLiteral("hme")))
        return;
    Shooter::settle(1500);
    if (s.tap(QStringLiteral("tools/btnBkl"))) {
        Shooter::settle(800);
        s.shoot(QStringLiteral("bookmarks_") + language);
        s.tap(QStringLiteral("top/btnOk"));
        Shooter::settle(800);
    }
}

// The downloads panel, opened from the settings panel: while chapters are fetched (paused
// there, so the figures stand still) and once they are all kept.
void downloads(Shooter& s, const QString& language) {
    if (!s.waitForScreen(QStringLiteral("hme")))
        return;
    Shooter::settle(kEntryMs);
    if (!s.tap(QStringLiteral("ftr/btnStn")))
        return;
    Shooter::settle(kEntryMs);
    // The settings panel is found by its name here, not through "top", and the downloads panel is
    // later reached by its own name as well, so neither path depends on which of them lies on top.
    if (!s.tap(QStringLiteral("appStn/btnDwn")))
        return;
    Shooter::settle(500);
    for (const QString& row :
         {QStringLiteral("dwn/scroller/rows/chp1"), QStringLiteral("dwn/scroller/rows/chp2")})
        s.tap(row);
    Shooter::settle(300);
    OfflineRecordings& offline = s.main()->services()->offline();
    // A single connection, set before the fetch begins, slows it down enough to be paused partway.
    offline.setConnections(1);
    s.tap(QStringLiteral("dwn/btnKep"));
    // Looks after every millisecond so that the pause comes right behind the first page kept.
    // After 200 rounds it gives up and takes the picture anyway, as when no server answers.
    for (int i = 0; i < 200 && offline.progress().pagesKept < 1; ++i)
        Shooter::settle(1);
    offline.pause();
    Shooter::settle(600);
    s.shoot(QStringLiteral("downloads_fetching_") + language);
    offline.setConnections(3);
    offline.resume();
    // Waits up to 600 times 50 ms, about 30 seconds, and stops as soon as nothing is being
    // fetched. The picture follows in either case.
    for (int i = 0; i < 600 && offline.isFetching(); ++i)
        Shooter::settle(50);
    Shooter::settle(600);
    s.shoot(QStringLiteral("downloads_kept_") + language);
    s.tap(QStringLiteral("dwn/btnDlv"));
    Shooter::settle(300);
    // The panels are closed in the reverse of the order they were opened: downloads first, then
    // the settings beneath it.
    s.tap(QStringLiteral("dwn/btnOk"));
    Shooter::settle(300);
    s.tap(QStringLiteral("appStn/btnOk"));
    Shooter::settle(800);
}
} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    // These two names form the "mirvale/mirvale" part of the storage path that Shooter::startRun()
    // writes to. Change them in both places, or the app will not find the settings laid out for
    // it.
    QCoreApplication::setOrganizationName(QStringLiteral("mirvale"));
    QCoreApplication::setApplicationName(QStringLiteral("mirvale"));
    const QStringList args = qtApp.arguments();
    const QString out = args.value(1, QStringLiteral("screenshots"));
    QSize size(540, 900);
    if (args.size() > 2) {
        // "1080x1920" gives two parts and a window of that size. "1080" alone gives one part, and
        // 540 by 900 stays.
        const QStringList wh = args.at(2).split(QLatin1Char('x'));
        if (wh.size() == 2)
            size = QSize(wh.at(0).toInt(), wh.at(1).toInt());
    }
    // Names are compared whole and as written, so "home,focus" runs two sections, while "home,
    // focus" runs only the first because of the space.
    const QStringList sections =
        args.value(3, QStringLiteral("shell,home,scrolled,reading,focus,tools,downloads"))
            .split(QLatin1Char(','));
    Shooter shooter(out, size);
    const QString content = QCoreApplication::applicationDirPath() + QStringLiteral("/../content");
    // Going without the server is allowed: the runs then keep the addresses the app ships with,
    // and pictures that need fetched content may lack it.
    if (!shooter.startServer(content))
        QTextStream(stderr) << "no content server (generate " << content << " first)\n";
    for (const QString& language : {QStringLiteral("fa"), QStringLiteral("en")}) {
        // Only the first field changes between the two rounds; the rest is the same so that the
        // pictures can be compared.
        const QString settings = language + QStringLiteral(",ar,1,m,1");
        // This run serves both shell and home, and it is started even when neither is asked for,
        // as a check that the app comes up at all.
        if (!shooter.startRun(settings)) {
            QTextStream(stderr) << "the app did not start\n";
            return 1;
        }
        if (sections.contains(QStringLiteral("shell")))
            shell(shooter, language);
        if (sections.contains(QStringLiteral("home")))
            home(shooter, language);
        if (sections.contains(QStringLiteral("scrolled"))) {
            // From here on each section gets a run of its own, so settings, bookmarks and
            // recordings left by one do not show up in the next. The second argument is the last
            // position that the app opens with.
            shooter.startRun(settings, QStringLiteral("36,1"));
            homeScrolled(shooter, language);
        }
        if (sections.contains(QStringLiteral("reading"))) {
            shooter.startRun(settings, QStringLiteral("2,2"));
            reading(shooter, language);
        }
        if (sections.contains(QStringLiteral("focus"))) {
            shooter.startRun(settings, QStringLiteral("2,2"));
            focus(shooter, language);
        }
        if (sections.contains(QStringLiteral("tools"))) {
            shooter.startRun(settings);
            tools(shooter, language);
        }
        if (sections.contains(QStringLiteral("downloads"))) {
            shooter.startRun(settings);
            downloads(shooter, language);
        }
        shooter.endRun();
    }
    // One picture written is enough for success, so sections that gave up early show only as
    // absent files, not in the exit code.
    return shooter.shots() > 0 ? 0 : 1;
}
