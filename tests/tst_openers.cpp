/*
 * Starts the app inside the test process and reaches each screen and panel by pressing what a user
 * would press, then checks that its texts are painted and that a press acts. A data row names a
 * target, an opener and an optional earlier entry; open() turns the opener's name into taps,
 * close() leads back, and isUp() picks the check for the target. The helpers keep no state: each
 * asks the harness for the screen shown at that moment, because a tap may replace it. Every tap
 * goes through settle(), which ends entry animations and polls until the expected result holds.
 */
#include "AppHarness.h"
#include "HomeDriver.h"
#include "Shown.h"
#include "TestSupport.h"

#include "interface/about/AboutPanel.h"
#include "interface/home/HomeScreen.h"
#include "interface/home/LabelButton.h"
#include "interface/home/Title.h"
#include "interface/keypad/Keypad.h"
#include "interface/news/NewsPanel.h"
#include "interface/reading/LabelButton.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/PlayButton.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/settings/SettingsPanel.h"
#include "platform/PageText.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timeline.h"
#include "services/DataSet.h"
#include "services/Quran.h"
#include "services/Recitation.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QGraphicsScene>
#include <QtTest>

#include <functional>

namespace {

// The limit for a single wait, not for a row: an opener made of several steps may use it once in
// each step.
constexpr int WAIT_MS = 10000;
const QString NEWS = QStringLiteral("News of the day");

Screen* screen() {
    return AppHarness::shownScreen();
}
// Null while another screen is shown, so the result also tells which screen is up.
Home::HomeScreen* home() {
    return qobject_cast<Home::HomeScreen*>(screen());
}
Reading::ReadingScreen* reading() {
    return qobject_cast<Reading::ReadingScreen*>(screen());
}
// Searches the whole tree below the shown screen by object name and type. Null means that no such
// panel is there, which is how the checks tell open from closed.
template <class T> T* panel(const char* name) {
    return screen() ? screen()->findChild<T>(QLatin1String(name)) : nullptr;
}
// Names such as btnOk and txtMc occur on more than one screen or panel, so what this finds depends
// on what is shown. With a panel open, look in the panel itself instead.
Node* part(const char* name) {
    return screen() ? screen()->findChild<Node>(QLatin1String(name)) : nullptr;
}

// Plays every running entry animation to its end, as the frame ticks would.
void finishEntries() {
    if (!screen() || !screen()->scene())
        return;
    for (QGraphicsItem* item : screen()->scene()->items()) {
        QGraphicsObject* object = item->toGraphicsObject();
        if (!object)
            continue;
        // Direct children are enough here: the loop visits every graphics object in the scene, so
        // a timeline further down is met at its own parent.
        for (Timeline* t : object->findChildren<Timeline*>(Qt::FindDirectChildrenOnly)) {
            if (!t->isFinished())
                t->setCurrentTime(t->duration());
        }
    }
}

// Waits until `done` holds, playing entry animations to their ends meanwhile.
bool settle(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > WAIT_MS)
            return false;
        // Repeated in every round, since what one step starts may bring a new entry animation that
        // did not exist a round earlier.
        finishEntries();
        // Runs the event loop; without it nothing the tap set going could finish and the condition
        // would never change.
        QTest::qWait(5);
    }
    return true;
}

// A finger on a shown part, then the wait for what it does.
bool tap(Node* node, const std::function<bool()>& done) {
    // Controls take presses once their screen's or panel's entry has ended.
    finishEntries();
    // Openers hand over the result of a lookup unchecked, so a missing part ends here as a failed
    // step with a warning.
    if (!node || !node->isVisible()) {
        qWarning("%s is not shown", node ? qPrintable(node->objectName()) : "a missing part");
        return false;
    }
    AppHarness::tap(node);
    // The condition is tested at once after the tap. One that already held before the press would
    // prove nothing, so pass one that is false until the press has worked.
    return settle(done);
}

bool homeLive() {
    return home() && home()->isLive();
}
bool readingLive() {
    return reading() && reading()->isLive();
}
bool keypadUp() {
    return panel<Keypad>("numKbd") != nullptr;
}
// The keypad counts as a panel here.
bool noPanel() {
    return !panel<Keypad>("numKbd") && !panel<SettingsPanel>("appStn") &&
           !panel<AboutPanel>("abt") && !panel<NewsPanel>("appNws");
}

// Keys by character: digits, 'k' OK. The keypad closes on OK.
bool type(const QString& keys) {
    for (const QChar k : keys) {
        // Looked up again for each key, because OK takes the keypad away; keys left over after
        // that make the typing fail.
        Keypad* kbd = panel<Keypad>("numKbd");
        if (!kbd)
            return false;
        const QString name =
            k == QLatin1Char('k') ? QStringLiteral("btnOk") : QStringLiteral("btn") + k;
        Node* key = kbd->child(name);
        const int before = kbd->res();
        // The keypad's presence is tested first, so a closed one is not asked for its result. A 0
        // is not waited for, as it can leave the result unchanged: in "50k" the 5 waits for a new
        // result, the 0 returns at once, and OK waits until the keypad is gone.
        if (!tap(key, [&] { return !panel<Keypad>("numKbd") || kbd->res() != before || k == '0'; }))
            return false;
    }
    return true;
}

// What the user sees of a text: set, shown, and painted into the window.
bool painted(Node* node, const QString& text) {
    if (!node || text.trimmed().isEmpty()) {
        qWarning("%s has no text", node ? qPrintable(node->objectName()) : "a missing part");
        return false;
    }
    // Some texts fade in after their screen has come alive.
    Stage* stage = appWindow();
    if (!QTest::qWaitFor(
            [&] {
                // Looks for ink in the node's rectangle of the window's pixels; the text is not
                // compared with what is drawn. This wait does not hurry animations, so a fade runs
                // in its own time.
                return node->isVisible() && node->effectiveOpacity() > 0.9 &&
                       inkIn(shownPixels(stage), shownRect(node, stage)) > 30;
            },
            WAIT_MS)) {
        qWarning("%s is not painted", qPrintable(node->objectName()));
        return false;
    }
    return true;
}
bool painted(TextField* field) {
    return field && painted(field, field->text());
}

// The ways into each screen and panel, each ending when its target has come up.
bool open(const QString& opener) {
    // Only waits: the harness must have been started before.
    if (opener == QLatin1String("start"))
        return settle(homeLive);
    if (opener == QLatin1String("back"))
        return tap(part("btnBck"), homeLive);
    if (opener == QLatin1String("btnOk"))
        return tap(part("btnOk"), readingLive);
    // The home keypads: the verse keypad, the Quran-page keypad, the chapter-page label.
    if (opener == QLatin1String("kbd:btnVer") || opener == QLatin1String("kbd:btnPge") ||
        opener == QLatin1String("kbd:txtMc"))
        return tap(part(qPrintable(opener.mid(4))), keypadUp);
    // Goes through the keypad's own opener above, where mid(4) cuts "kbd:" off to get the button's
    // name. OK both closes the keypad and leads to the reading screen.
    if (opener == QLatin1String("btnVer"))
        return open("kbd:btnVer") && type("5k") && settle(readingLive);
    if (opener == QLatin1String("btnPge"))
        return open("kbd:btnPge") && type("50k") && settle(readingLive);
    if (opener == QLatin1String("txtMc"))
        return open("kbd:txtMc") && type("6k") && settle(readingLive);
    // The reading screen's page label.
    if (opener == QLatin1String("kbd:shw"))
        return (reading() || open("btnOk")) && tap(part("txtMc"), keypadUp);
    // The typed number is not the page number itself: 6 ends on page 2 of the chapter. When this
    // opener is used a second time page 2 is already selected, so the wait then rests on the
    // keypad having closed.
    if (opener == QLatin1String("kbdDone"))
        return open("kbd:shw") && type("6k") && settle([] {
                   return readingLive() && noPanel() && AppHarness::current().selection().page == 2;
               });
    if (opener == QLatin1String("btnStn"))
        return tap(part("btnStn"), [] { return panel<SettingsPanel>("appStn"); });
    if (opener == QLatin1String("btnAbt"))
        return tap(part("btnAbt"), [] { return panel<AboutPanel>("abt"); });
    if (opener == QLatin1String("btnNws")) {
        // The button grows in once the home screen is live.
        Node* button = part("btnNws");
        return settle([&] { return button->isVisible() && button->scale() == 1.0; }) &&
               tap(button, [] { return panel<NewsPanel>("appNws"); });
    }
    // Panel results: the panel closes by its OK and the home screen takes presses again.
    if (opener == QLatin1String("stnDone") || opener == QLatin1String("abtDone") ||
        opener == QLatin1String("nwsDone")) {
        // Builds the button's name from the opener's first three letters: "stnDone" gives "btn" +
        // "S" + "tn", which is btnStn.
        const QString button = QStringLiteral("btn") + opener.left(1).toUpper() + opener.mid(1, 2);
        return open(button) && tap(panel<Node>(opener == QLatin1String("stnDone")   ? "appStn"
                                               : opener == QLatin1String("abtDone") ? "abt"
                                                                                    : "appNws")
                                       ->child(QStringLiteral("btnOk")),
                                   [] { return noPanel() && homeLive(); });
    }
    qWarning("no opener %s", qPrintable(opener));
    return false;
}

// From what `opener` brought up back to where it started.
bool close(const QString& opener) {
    // Presses OK without a digit. The keypad opens over either screen, so either may be the live
    // one afterwards.
    if (keypadUp())
        return type("k") && settle([] { return noPanel() && (homeLive() || readingLive()); });
    if (!noPanel()) {
        Node* ok = screen()->findChild<Node>(QStringLiteral("btnOk"));
        // The home screen has a btnOk too, which the search above could find first; the open
        // panel's own button replaces it.
        for (const char* name : {"appStn", "abt", "appNws"}) {
            if (Node* p = panel<Node>(name))
                ok = p->child(QStringLiteral("btnOk"));
        }
        return tap(ok, [] { return noPanel() && homeLive(); });
    }
    // After kbdDone the reading screen stays, because that opener can start again from there. The
    // other ways into it begin at the home screen and need the way back.
    if (reading() && opener != QLatin1String("kbd:shw") && opener != QLatin1String("kbdDone"))
        return open("back");
    return true;
}

// Each target: its texts are set and painted, and a press acts.
bool homeIsUp() {
    if (!homeLive())
        return false;
    if (!painted(home()->child<Home::Title>(QStringLiteral("ttl"))->field()) ||
        !painted(home()->child<Home::LabelButton>(QStringLiteral("txtMc"))->field()))
        return false;
    // The texts are checked before this press, which changes the label. Both the selection and the
    // chapter name on the label must follow it.
    HomeDriver::tapRow(3);
    return settle([] {
        return AppHarness::current().selection().chapter == 3 &&
               HomeDriver::label().contains(Quran::chapterName(
                   AppHarness::shownData(), 3, AppHarness::current().settings().language));
    });
}

bool readingIsUp() {
    if (!readingLive())
        return false;
    auto* text = reading()->child<Reading::PageTextBlock>(QStringLiteral("textMc"));
    if (!painted(reading()->child<Reading::LabelButton>(QStringLiteral("txtMc"))->field()) ||
        !painted(text->field(), text->text()))
        return false;
    // The language button sets the page in another language.
    const QString language = AppHarness::current().settings().textLanguage;
    // Kept from before the press, so that the setting and the words on the page must both change;
    // a new setting alone is not enough.
    const QString page = text->text();
    if (!tap(part("btnLn1"), [&] {
            return AppHarness::current().settings().textLanguage != language &&
                   text->text() != page;
        }))
        return false;
    // The player's remote play and pause reach this screen.
    auto* ply = reading()->child<Reading::PlayButton>(QStringLiteral("btnPly"));
    Recitation& player = reading()->services().player();
    // The signals are emitted by hand, so nothing has to play. The state is read straight after
    // each one, which works only while the button is updated within the emit itself.
    emit player.pausedElsewhere();
    const bool paused = ply->state() == QLatin1String("ply");
    emit player.resumedElsewhere();
    return paused && ply->state() == QLatin1String("pus");
}

bool keypadIsUp() {
    Keypad* kbd = panel<Keypad>("numKbd");
    if (!kbd || !painted(kbd->child<TextField>(QStringLiteral("ttl"))))
        return false;
    // After one digit the result must be exactly 1, so a keypad that opens with digits already
    // entered would not pass.
    if (!type("1") || kbd->res() != 1)
        return false;
    return painted(kbd->child(QStringLiteral("resMc")), QStringLiteral("1"));
}

bool settingsAreUp() {
    auto* stn = panel<SettingsPanel>("appStn");
    if (!stn)
        return false;
    // The value's text sits in a layer for each state, so the field is taken from the layer of the
    // current state.
    Node* set = stn->child(SettingsPanel::SIZ)->child(QStringLiteral("txtSet"));
    auto* field = qobject_cast<TextField*>(set->stateLayer(set->state())->toGraphicsObject());
    if (!painted(field))
        return false;
    const QString size = AppHarness::current().settings().textSize;
    return tap(stn->child(SettingsPanel::SIZ)->child(QStringLiteral("btnR")),
               [&] { return AppHarness::current().settings().textSize != size; });
}

// The first text shown below `root`.
TextField* firstText(Node* root) {
    // Breadth first: children join the end of the queue, so a text near the root is found before a
    // deeper one. Items that are no text field are passed over, but their children are still
    // searched.
    QList<QGraphicsItem*> queue{root};
    while (!queue.isEmpty()) {
        QGraphicsItem* item = queue.takeFirst();
        auto* field = qobject_cast<TextField*>(item->toGraphicsObject());
        if (field && field->isVisible() && !field->text().trimmed().isEmpty())
            return field;
        queue << item->childItems();
    }
    return nullptr;
}

// A panel showing `field`, whose OK closes it.
bool closingPanelIsUp(Node* p, TextField* field) {
    if (!p || !painted(field))
        return false;
    return tap(p->child(QStringLiteral("btnOk")), [] { return noPanel() && homeLive(); });
}

// Despite its name this acts on the app: the checks select a chapter, change a setting, type or
// close the panel. Use it as the last step of a run.
bool isUp(const QString& target) {
    // Panels set up their texts and keys when their entry has ended.
    finishEntries();
    if (target == QLatin1String("hme"))
        return homeIsUp();
    if (target == QLatin1String("shw"))
        return readingIsUp();
    if (target == QLatin1String("numKbd"))
        return keypadIsUp();
    if (target == QLatin1String("appStn"))
        return settingsAreUp();
    if (target == QLatin1String("abt")) {
        auto* abt = panel<AboutPanel>("abt");
        return closingPanelIsUp(abt, abt ? firstText(abt) : nullptr);
    }
    if (target == QLatin1String("appNws")) {
        auto* nws = panel<NewsPanel>("appNws");
        TextField* field =
            nws ? nws->child(QStringLiteral("textMc"))->child<TextField>(QStringLiteral("txt"))
                : nullptr;
        // Any painted text would not do here: it must hold the announcement the test staged.
        return field && field->text().contains(NEWS) && closingPanelIsUp(nws, field);
    }
    return false;
}

} // namespace

// Every screen and panel through every way into it, on the first entry of a run and on a later
// one (when the entry durations have dropped to 0): its texts are shown and a press acts.
class TstOpeners : public QObject {
    Q_OBJECT
private slots:
    void everyWayInComesUpAlive_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("before"); // what was opened and closed earlier in the run
        // Gives names such as "hme by start, first" and "hme by back, after btnOk".
        const auto row = [](const QString& target, const QString& opener, const QString& before) {
            QTest::addRow("%s by %s%s%s", qPrintable(target), qPrintable(opener),
                          before.isEmpty() ? ", first" : ", after ", qPrintable(before))
                << target << opener << before;
        };
        row("hme", "start", "");
        // There is no first-entry row for back, since it needs a screen to return from.
        for (const char* from : {"btnOk", "btnVer", "btnPge", "txtMc"})
            row("hme", "back", from);
        for (const char* result : {"stnDone", "abtDone", "nwsDone"}) {
            row("hme", result, "");
            row("hme", result, result);
        }
        for (const char* opener : {"btnOk", "btnVer", "btnPge", "txtMc"}) {
            row("shw", opener, "");
            row("shw", opener, "btnOk");
            // For btnOk the row above is already the one after itself, so this avoids a duplicate.
            // The loop gives 11 rows: two for btnOk and three for each of the other three.
            if (QLatin1String(opener) != QLatin1String("btnOk"))
                row("shw", opener, opener);
        }
        row("shw", "kbdDone", "");
        row("shw", "kbdDone", "kbdDone");
        for (const char* opener : {"kbd:btnVer", "kbd:btnPge", "kbd:txtMc", "kbd:shw"}) {
            row("numKbd", opener, "");
            row("numKbd", opener, opener);
        }
        // The first element names std::pair and so fixes the list's type; the bare braces after it
        // are converted to that type.
        for (const auto& [target, opener] :
             {std::pair{"appStn", "btnStn"}, {"abt", "btnAbt"}, {"appNws", "btnNws"}}) {
            row(target, opener, "");
            row(target, opener, opener);
        }
    }

    void everyWayInComesUpAlive() {
        QFETCH(QString, target);
        QFETCH(QString, opener);
        QFETCH(QString, before);
        // Each row has its own harness, so a row without an earlier entry really is the first
        // entry of its run.
        AppHarness run;
        // A current announcement, so that the home screen offers its news button.
        run.services().news().stage(QStringList{QString(), "0", "0", "\n1-1-2099\n", NEWS, NEWS},
                                    true);
        QVERIFY(run.start());
        QVERIFY(open("start"));
        // The numbers typed on the keypads later rely on chapter 2 being selected, as with 6
        // leading to its page 2.
        HomeDriver::tapRow(2);
        QCOMPARE(AppHarness::current().selection().chapter, 2u);
        // The earlier entry is opened and left again. For back it is then opened once more, so
        // "hme by back, after btnOk" runs btnOk, back, btnOk, back and checks the second return.
        if (!before.isEmpty()) {
            QVERIFY2(open(before), "the earlier entry");
            QVERIFY2(close(before), "leaving the earlier entry");
            if (opener == QLatin1String("back"))
                QVERIFY(open(before));
        } else if (opener == QLatin1String("back")) {
            QFAIL("back needs a screen to come back from");
        }
        QVERIFY2(open(opener), "the entry");
        QVERIFY2(isUp(target), "texts shown and presses taken");
    }
};

QTEST_MAIN(TstOpeners)
#include "tst_openers.moc"
