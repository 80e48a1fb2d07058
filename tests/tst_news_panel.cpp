/*
 * Exercises the news panel on a running harness, from its pure text helpers to a full visit opened
 * by the home screen's button. Cases that show a panel first call panels::openHome, stage a news
 * list with setNews where the text matters, and then build the panel on the shown screen. The
 * static helpers linkify and passages are checked as plain string functions, and later cases look
 * at the same links and coloured passages in the laid-out field. Panels share the harness's
 * settings and entry durations, so what one panel leaves behind decides how the next one opens.
 */
#include "AppHarness.h"
#include "PanelSupport.h"

#include "interface/about/AboutPanel.h"
#include "interface/news/NewsPanel.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Screen.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timeline.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {
// Stages a list of six strings whose positions matter: the fourth is what the home button case
// later finds stored in nws.txt, the fifth is the Persian text and the sixth the English one. Only
// the home button case passes true for offered.
void setNews(AppHarness& run, const QString& fa, const QString& en, bool offered = false) {
    run.services().news().stage(QStringList{QString(), "0", "0", "\n1-1-2099\n", fa, en}, offered);
}

// Needs a shown screen, so panels::openHome must have succeeded first. With finish false the entry
// is left running, which is how the duration case sees the panel before its keys and scroller are
// active.
NewsPanel* openPanel(bool finish = true) {
    Screen* screen = AppHarness::shownScreen();
    auto* panel = new NewsPanel(screen, screen->services().news());
    panel->open();
    if (finish)
        panels::finishEntry(panel);
    return panel;
}

TextField* fieldOf(NewsPanel* panel) {
    return panel->child(QStringLiteral("textMc"))->child<TextField>(QStringLiteral("txt"));
}

// Every link of the laid-out text: shown text -> target.
QList<QPair<QString, QString>> links(TextField* field) {
    // A fragment is a run of characters with one format, so the list keeps document order, and a
    // link whose text mixed formats would give several entries.
    QList<QPair<QString, QString>> found;
    for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor())
                found.append({panels::visible(f.text()), f.charFormat().anchorHref()});
        }
    }
    return found;
}

QColor colourAt(TextField* field, int position) {
    QTextCursor cursor(field->document());
    // A cursor's charFormat describes the character before it, so the cursor goes one past the
    // wanted character: for position 5 it stands at 6.
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

// Gives false both when the node has no press action and when the action does not fire within two
// seconds, so a false result also serves as proof that a key is inactive.
bool tapAndWait(Node* key) {
    auto* action = key->QObject::findChild<PressAction*>();
    if (!action)
        return false;
    QSignalSpy triggered(action, &PressAction::triggered);
    AppHarness::tap(key);
    // The spy's wait counts only signals that arrive after it starts, so this relies on the action
    // firing from the event loop once the tap has returned.
    return triggered.wait(2000);
}
} // namespace

class TstNewsPanel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test, and a failOnWarning pattern is dropped when a test
    // function ends, so it has to be set afresh here.
    void init() {
        // Every entry gets all of its parts: a missing one fails the test.
        QTest::failOnWarning(QRegularExpression("lacks a part"));
    }

    // The markup is compared as an exact string, so the quotes, the target attribute and their
    // order are part of the expectation.
    void addressesBecomeLinks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("markup");
        QTest::addRow("www with a path gets a scheme in its target")
            << "see www.example.org/mirvale today"
            << "see <a target='_blank' href=\"http://www.example.org/mirvale\">"
               "www.example.org/mirvale</a> today";
        QTest::addRow("an address with a scheme stays as it is")
            << "at https://tanzil.net/trans/ now"
            << "at <a target='_blank' href=\"https://tanzil.net/trans/\">https://tanzil.net/trans/"
               "</a> now";
        // A path is what makes a bare domain an address: example.net/help is linked with its
        // target unchanged, while the later row with example.org alone stays plain text.
        QTest::addRow("a bare domain with a path gets no scheme")
            << "help: example.net/help"
            << "help: <a target='_blank' href=\"example.net/help\">example.net/help</a>";
        QTest::addRow("a full stop after the address stays outside")
            << "Visit www.example.org."
            << "Visit <a target='_blank' href=\"http://www.example.org\">www.example.org</a>.";
        // The closing parenthesis is cut off because its partner stands before the address. In the
        // next row both stand inside it, so Foo_(bar) keeps its last character.
        QTest::addRow("a closing parenthesis after the address stays outside")
            << "(notes: http://example.org/n)"
            << "(notes: <a target='_blank' href=\"http://example.org/n\">http://example.org/n</a>)";
        QTest::addRow("balanced parentheses inside belong to the address")
            << "http://example.org/wiki/Foo_(bar) x"
            << "<a target='_blank' href=\"http://example.org/wiki/Foo_(bar)\">"
               "http://example.org/wiki/Foo_(bar)</a> x";
        // The scheme is recognised in any case, and neither the target nor the shown text is
        // converted to lower case.
        QTest::addRow("upper case scheme") << "HTTPS://EXAMPLE.ORG/A"
                                           << "<a target='_blank' href=\"HTTPS://EXAMPLE.ORG/A\">"
                                              "HTTPS://EXAMPLE.ORG/A</a>";
        QTest::addRow("two addresses")
            << "www.a.org and http://b.org"
            << "<a target='_blank' href=\"http://www.a.org\">www.a.org</a> and "
               "<a target='_blank' href=\"http://b.org\">http://b.org</a>";
        QTest::addRow("Persian around an address")
            << "به www.example.org بروید"
            << "به <a target='_blank' href=\"http://www.example.org\">www.example.org</a> بروید";
        QTest::addRow("a bare domain without a path is text") << "example.org"
                                                              << "example.org";
        QTest::addRow("no address") << "Hello (world)."
                                    << "Hello (world).";
        QTest::addRow("empty") << ""
                               << "";
    }
    void addressesBecomeLinks() {
        QFETCH(QString, text);
        QFETCH(QString, markup);
        QCOMPARE(NewsPanel::linkify(text), markup);
    }

    // Each pair holds the start and length of the text between parentheses, without the
    // parentheses. In "a (bc) d" the opening one is at 2, so the passage starts at 3 and is 2
    // long.
    void parenthesisedPassages_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QPair<int, int>>>("passages");
        using P = QList<QPair<int, int>>;
        QTest::addRow("none") << "no brackets here" << P{};
        QTest::addRow("one") << "a (bc) d" << P{{3, 2}};
        QTest::addRow("unclosed colours nothing") << "a (bc d" << P{};
        // The inner opening parenthesis is ordinary text here. The passage starts at 1 and ends
        // before the first close at 5, giving length 4, and the last close, left without a
        // partner, adds nothing.
        QTest::addRow("nested: up to the first close") << "(a (b) c)" << P{{1, 4}};
        QTest::addRow("two") << "x (ab) y (cd)" << P{{3, 2}, {10, 2}};
        QTest::addRow("close before any open") << ") a (b)" << P{{5, 1}};
        // Nothing lies between the two, so no pair is reported, not even one of length 0.
        QTest::addRow("empty pair") << "()" << P{};
        QTest::addRow("second unclosed") << "(a) (b" << P{{1, 1}};
    }
    void parenthesisedPassages() {
        QFETCH(QString, text);
        using P = QList<QPair<int, int>>;
        // The alias keeps the comma of the pair type out of the macro, which would otherwise read
        // it as a separator between its own arguments.
        QFETCH(P, passages);
        QCOMPARE(NewsPanel::passages(text), passages);
    }

    void showsTheTextOfTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addRow("fa") << "fa"
                            << "خبر (تازه)\nwww.example.org/a" << Qt::RightToLeft;
        QTest::addRow("en") << "en"
                            << "News (new)\nwww.example.org/b" << Qt::LeftToRight;
    }
    // Both texts are staged in each row and only the language setting differs, so text, direction,
    // header state and link target must all follow that one setting.
    void showsTheTextOfTheInterfaceLanguage() {
        QFETCH(QString, lng);
        QFETCH(QString, shown);
        QFETCH(Qt::LayoutDirection, direction);
        AppHarness run;
        QVERIFY(panels::openHome(run));
        // A window of another shape than the surface.
        run.stage()->resize(480, 640);
        // The new size arrives through the event loop, so it is awaited before any drawing scale
        // is measured.
        QTRY_COMPARE(run.stage()->width(), 480);
        AppHarness::current().settings().language = lng;
        setNews(run, "خبر (تازه)\nwww.example.org/a", "News (new)\nwww.example.org/b");
        NewsPanel* panel = openPanel();
        TextField* field = fieldOf(panel);
        QCOMPARE(panels::visible(field->text()).trimmed(), shown);
        QCOMPARE(field->direction(), direction);
        QCOMPARE(panel->child(QStringLiteral("hdr"))->state(), lng);
        const QString target =
            lng == QLatin1String("fa") ? "http://www.example.org/a" : "http://www.example.org/b";
        // The address ends the text, so everything from "www" onward is the link's shown text. The
        // extra parentheses keep the commas of the type and list out of the macro.
        QCOMPARE(links(field),
                 (QList<QPair<QString, QString>>{{shown.mid(shown.indexOf("www")), target}}));
        // Letters keep their proportions: drawn through one scale across and down.
        const QTransform drawn = field->deviceTransform(run.stage()->viewportTransform());
        QCOMPARE(drawn.m11(), drawn.m22());
        // The surface is 600 by 1000, so the window allows 480/600 = 0.8 across and 640/1000 =
        // 0.64 down. The smaller one has to apply both ways for the whole surface to fit.
        QCOMPARE(drawn.m22(), 0.64);
        // Inside the parentheses coloured, the parentheses themselves not.
        const int open = field->text().indexOf(u'(');
        // The index found in the plain text is used as a document position, and the character just
        // after the parenthesis is the first one of the passage.
        QCOMPARE(colourAt(field, open + 1), QColor(0x99, 0, 0));
        QVERIFY(colourAt(field, open) != QColor(0x99, 0, 0));
        QVERIFY(colourAt(field, field->text().indexOf(u')')) != QColor(0x99, 0, 0));
    }

    void tappingALinkOpensOnlyWebAndMail_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("opened");
        QTest::addRow("web address") << "www.example.org/page"
                                     << "http://www.example.org/page";
        QTest::addRow("mail") << "write to us"
                              << "mailto:news@example.org";
        QTest::addRow("javascript") << "run me" << QString();
        QTest::addRow("local file") << "open file" << QString();
        QTest::addRow("custom handler") << "call app" << QString();
    }
    // All five links stand in one text and each row taps one of them. An empty expected address
    // means that the tap must open nothing.
    void tappingALinkOpensOnlyWebAndMail() {
        QFETCH(QString, shown);
        QFETCH(QString, opened);
        AppHarness run;
        QVERIFY(panels::openHome(run));
        AppHarness::current().settings().language = QStringLiteral("en");
        // The plain address has to be turned into a link by the panel, whereas the other four
        // arrive as ready-made anchors, so both ways into the field are covered.
        setNews(run, QString(),
                "See www.example.org/page or <a href=\"mailto:news@example.org\">write "
                "to us</a>.\n<a href=\"javascript:alert(1)\">run me</a> "
                "<a href=\"file:///etc/passwd\">open file</a> "
                "<a href=\"sms:+100\">call app</a>");
        // Created before the tap, so that it is in place when the link is opened.
        panels::OpenedLinks openedLinks;
        TextField* field = fieldOf(openPanel());
        QVERIFY(panels::tapText(field, shown));
        if (opened.isEmpty())
            QVERIFY(openedLinks.urls.isEmpty());
        else
            QCOMPARE(openedLinks.urls, QList<QUrl>{QUrl(opened)});
    }

    // Scrolls one panel away from the top, closes it and opens another on the same news, which
    // shows that the offset does not carry over.
    void longTextScrollsAndStartsAtTheTopEachTime() {
        AppHarness run;
        QVERIFY(panels::openHome(run));
        AppHarness::current().settings().language = QStringLiteral("en");
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("Line %1 of the announcement").arg(i);
        setNews(run, QString(), lines.join(u'\n'));
        NewsPanel* panel = openPanel();
        auto* area = panel->child<ScrollArea>(QStringLiteral("scroller"));
        QVERIFY(area->isOn());
        // Forty lines must overflow by more than the 300 units dragged below, so the end of the
        // text cannot cut the drag short.
        QVERIFY(area->maxOffset() > 400);
        QCOMPARE(area->scrollOffset(), 0.0);

        // A finger drags the text up.
        QGraphicsScene* scene = panel->scene();
        const QPointF from = area->mapToScene(QPointF(200, 500));
        panels::sendMouse(scene, QEvent::GraphicsSceneMousePress, from);
        // Ten moves of 30 units make a drag of 300. The check afterwards asks for more than 200,
        // not for the exact distance.
        for (int step = 1; step <= 10; ++step)
            panels::sendMouse(scene, QEvent::GraphicsSceneMouseMove, from - QPointF(0, step * 30));
        panels::sendMouse(scene, QEvent::GraphicsSceneMouseRelease, from - QPointF(0, 300));
        QTRY_VERIFY(area->scrollOffset() > 200);
        // The text may glide on after the release, so the case waits for it to rest before it taps
        // OK.
        QTRY_VERIFY(!area->isMoving());

        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnOk"))));
        QVERIFY(!area->isOn());
        NewsPanel* again = openPanel();
        auto* areaAgain = again->child<ScrollArea>(QStringLiteral("scroller"));
        QCOMPARE(areaAgain->scrollOffset(), 0.0);
        QCOMPARE(again->child(QStringLiteral("textMc"))->y(), 0.0);
    }

    // With nothing to show in either language, OK must still close the panel and report exactly
    // once, or whoever waits for the report would wait on.
    void okReportsWithAnEmptyText() {
        AppHarness run;
        QVERIFY(panels::openHome(run));
        setNews(run, QString(), QString());
        NewsPanel* panel = openPanel();
        QCOMPARE(fieldOf(panel)->text().trimmed(), QString());
        // The guarded pointer lets the handler ask whether the panel has been deleted. Being
        // deleted and being off the scene both count as gone.
        QPointer<NewsPanel> watched(panel);
        int reports = 0;
        bool gone = false;
        connect(panel, &Panel::left, this, [&] {
            ++reports;
            gone = !watched || !watched->scene();
        });
        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnOk"))));
        // The count is read right after the key's action, so the report has to be sent by then,
        // with the panel already off the scene.
        QCOMPARE(reports, 1);
        QVERIFY(gone);
    }

    // The news panel borrows the about panel's duration and never changes it.
    void entryTakesTheAboutDuration() {
        AppHarness run;
        QVERIFY(panels::openHome(run));
        NewsPanel* first = openPanel(false);
        Timeline* entry = panels::entryOf(first);
        QVERIFY(entry);
        // The default duration is in seconds and the timeline counts milliseconds. The whole entry
        // lasts three such durations, hence the factors 3 and 1000.
        QCOMPARE(entry->duration(), qRound(3 * EntryAnimations::DEFAULT_DURATION * 1000));
        auto* ok = first->child(QStringLiteral("btnOk"))->QObject::findChild<PressAction*>();
        QVERIFY(!ok->isActive());
        QVERIFY(!first->child<ScrollArea>(QStringLiteral("scroller"))->isOn());
        // Jumping to the end completes the entry within this call, so the key must be active on
        // the very next line without a turn of the event loop.
        entry->setCurrentTime(entry->duration());
        QVERIFY(ok->isActive());
        QCOMPARE(AppHarness::current().durations().about, EntryAnimations::DEFAULT_DURATION);
        QVERIFY(tapAndWait(first->child(QStringLiteral("btnOk"))));

        // The first panel left the shared duration as it was, so this one must animate as well.
        NewsPanel* second = openPanel(false);
        QVERIFY(panels::entryOf(second));
        // The tap falls into the running entry, so false is the passing result, and it costs the
        // helper's full two-second wait.
        QVERIFY(tapAndWait(second->child(QStringLiteral("btnOk"))) == false);
        panels::finishEntry(second);
        QVERIFY(tapAndWait(second->child(QStringLiteral("btnOk"))));

        auto* about = new AboutPanel(AppHarness::shownScreen(), run.services().data(),
                                     run.services().platform());
        about->open();
        QVERIFY(panels::finishEntry(about));
        // A finished entry of the about panel sets the shared duration to 0. The news panel opened
        // next then has no timeline and its scroller is on at once.
        QCOMPARE(AppHarness::current().durations().about, 0.0);
        NewsPanel* third = openPanel(false);
        QVERIFY(!panels::entryOf(third));
        QVERIFY(third->child<ScrollArea>(QStringLiteral("scroller"))->isOn());
    }

    // The news is staged as offered before the home screen opens, and the button is then expected
    // to appear. No language is set, and the Persian text is the one expected.
    void openedByTheHomeNewsButton() {
        AppHarness run;
        setNews(run, "خبر", "News of the day", true);
        QVERIFY(panels::openHome(run));
        Screen* home = run.screen();
        Node* button = home->child(QStringLiteral("btnNws"));
        QTRY_VERIFY(button->isVisible());
        // The button grows in, so its full scale is awaited before the press, which then lands on
        // a button at rest.
        QTRY_COMPARE(button->scale(), 1.0);
        AppHarness::press(button);
        AppHarness::release(button);
        QTRY_VERIFY(home->findChild<NewsPanel>(QStringLiteral("appNws")));
        auto* panel = home->findChild<NewsPanel>(QStringLiteral("appNws"));
        panels::finishEntry(panel);
        QCOMPARE(fieldOf(panel)->text().trimmed(), QStringLiteral("خبر"));
        // Opening the panel through the button stores the fourth staged string, line breaks
        // included.
        QCOMPARE(run.storage().read(QStringLiteral("MV4_0/nws.txt")), QByteArray("\n1-1-2099\n"));
        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnOk"))));
        QVERIFY(!home->findChild<NewsPanel>(QStringLiteral("appNws")));
        // Once the news has been seen, the star goes but the button stays, so the text can be
        // opened again.
        QVERIFY(!button->child(QStringLiteral("star"))->isVisible());
        QVERIFY(button->isVisible());
    }
};

// The test class is declared in this source file, so its generated meta-object code has to be
// included after it.
QTEST_MAIN(TstNewsPanel)
#include "tst_news_panel.moc"
