// The accessible tree of every screen and panel, walked through QAccessible as a screen reader's
// bridge walks it: roles, names in both interface languages, states, the page text as text.
#include "AppHarness.h"
#include "AudioFixture.h"
#include "HomeDriver.h"
#include "PanelSupport.h"
#include "ReadingRun.h"
#include "TestSupport.h"

#include "interface/home/HomeScreen.h"
#include "interface/keypad/Keypad.h"
#include "interface/keypad/KeypadKey.h"
#include "interface/news/NewsPanel.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "platform/Stage.h"
#include "services/Bookmarks.h"
#include "services/DataSet.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QAccessible>
#include <QtTest>

namespace {
QAccessibleInterface* root() {
    return QAccessible::queryAccessibleInterface(appWindow());
}

// Builds the dump shown when a lookup fails: one line per object, two spaces of indent per level,
// the role in hexadecimal, then the name. A button, role 0x2b, at depth 2 prints as four spaces,
// "2b" and its name.
QString describe(QAccessibleInterface* iface, int depth = 0) {
    QString out = QString(depth * 2, QLatin1Char(' ')) + QString::number(iface->role(), 16) +
                  QLatin1Char(' ') + iface->text(QAccessible::Name) + QLatin1Char('\n');
    // Objects at depth 6 are printed but not entered, which also ends the recursion if broken
    // links ever form a loop.
    for (int i = 0; i < iface->childCount() && depth < 6; ++i) {
        // A list gets its own line but not its rows; the 114 chapters would bury the rest of the
        // message.
        if (iface->role() != QAccessible::List)
            out += describe(iface->child(i), depth + 1);
    }
    return out;
}

// Every accessible object below `iface`, depth first.
QList<QAccessibleInterface*> all(QAccessibleInterface* iface) {
    QList<QAccessibleInterface*> out;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* c = iface->child(i);
        out << c;
        // Each child names its parent, and the parent knows the child's place.
        if (c->parent() != iface || iface->indexOfChild(c) != i)
            qWarning("broken link at %s", qPrintable(c->text(QAccessible::Name)));
        // The subtree follows its own root directly, so callers get the objects in pre-order.
        // Unlike describe(), there is no depth limit here and list rows are included.
        out << all(c);
    }
    return out;
}

// Returns the first match in pre-order, or null. The name must match exactly, and `from` itself is
// not a candidate. The whole tree is gathered before anything is compared, so a lookup also checks
// every parent and child link on the way.
QAccessibleInterface* find(QAccessible::Role role, const QString& name,
                           QAccessibleInterface* from = nullptr) {
    for (QAccessibleInterface* i : all(from ? from : root())) {
        if (i->role() == role && i->text(QAccessible::Name) == name)
            return i;
    }
    return nullptr;
}

QStringList names(QAccessible::Role role, QAccessibleInterface* from = nullptr) {
    QStringList out;
    for (QAccessibleInterface* i : all(from ? from : root())) {
        if (i->role() == role)
            out << i->text(QAccessible::Name);
    }
    return out;
}

// The caret moves screen readers are told of, while a test listens.
QList<int>& caretMoves() {
    static QList<int> moves;
    return moves;
}
void listenForCarets(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextCaretMoved)
        caretMoves() << static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
}

// The page text of Al-Baqara's second page in the text language `language`, the interface
// in English; null when the reading screen did not open.
QAccessibleInterface* pageTextIn(ReadingRun& run, const QString& language) {
    if (!run.started())
        return nullptr;
    AppHarness::current().settings().language = QStringLiteral("en");
    AppHarness::current().settings().textLanguage = language;
    return run.enter(2, 2) ? find(QAccessible::Paragraph, QStringLiteral("Page text")) : nullptr;
}

// The home screen of a started run, in the interface language `language`; false when the run
// did not start.
bool homeIn(ReadingRun& run, const QString& language) {
    if (!run.started())
        return false;
    AppHarness::current().settings().language = language;
    HomeDriver::home()->update(true);
    return true;
}

// A screen reader's press on `iface`; false when it offers none.
bool press(QAccessibleInterface* iface) {
    QAccessibleActionInterface* action = iface ? iface->actionInterface() : nullptr;
    if (!action)
        return false;
    action->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// Every character of `reader`'s text as a screen reader meets it: its box, which must lie in
// `area` widened by `slack`, and, for a letter, the character found at the box's centre, which
// must be one whose box holds that centre. The boxes in the text's order; the first fault found
// in `fault`.
QList<QRect> characterBoxes(QAccessibleTextInterface* reader, const QRect& area,
                            const QMargins& slack, QString* fault) {
    QList<QRect> boxes;
    const QString shown = reader->text(0, reader->characterCount());
    const QRect within = area.marginsAdded(slack);
    for (int i = 0; i < shown.size(); ++i) {
        const QRect box = reader->characterRect(i);
        boxes << box;
        if (fault->isEmpty() && !within.contains(box))
            *fault = QStringLiteral("%1 %2,%3 %4x%5 in %6,%7 %8x%9")
                         .arg(i)
                         .arg(box.x())
                         .arg(box.y())
                         .arg(box.width())
                         .arg(box.height())
                         .arg(area.x())
                         .arg(area.y())
                         .arg(area.width())
                         .arg(area.height());
        if (!fault->isEmpty() || !shown.at(i).isLetter())
            continue;
        const int at = reader->offsetAtPoint(box.center());
        if (at < 0 || !reader->characterRect(at).contains(box.center()))
            *fault = QStringLiteral("%1 -> %2").arg(i).arg(at);
    }
    return boxes;
}

#define FIND(var, role, name)                                                                      \
    QAccessibleInterface* var = find(role, name);                                                  \
    QVERIFY2(var, qPrintable(QStringLiteral("no ") + QString(name) + QStringLiteral("\n") +        \
                             describe(root())))
} // namespace

class TstAccessible : public QObject {
    Q_OBJECT
private slots:
    // Qt Test drops this setting when a test function ends, so it has to be made again before the
    // next one.
    void init() {
        // A child that does not name its parent, or is not found at its place, fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^broken link")));
    }

    void homeTree_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("row2");
        QTest::addRow("en")
            << "en"
            << "Home"
            << QStringList{"Switch to Persian", "Settings",  "About",  "Read",     "Verse",
                           "Quran page",        "Next page", "Search", "Bookmarks"}
            << "Chapters"
            << "2. Al-Baqara";
        QTest::addRow("fa") << "fa"
                            << "خانه" << QStringList{"تغییر به انگلیسی",
                                                     "تنظیمات",
                                                     "درباره",
                                                     "بخوان",
                                                     "آیه",
                                                     "صفحه قرآن",
                                                     "صفحه بعد",
                                                     "جستجو",
                                                     "نشانه‌ها"}
                            << "سوره‌ها"
                            << "۲. بقره";
    }
    void homeTree() {
        QFETCH(QString, lng);
        QFETCH(QString, screen);
        QFETCH(QStringList, buttons);
        QFETCH(QString, list);
        QFETCH(QString, row2);
        ReadingRun run;
        AppHarness::current().selection().chapter = 2;
        AppHarness::current().selection().page = 1;
        QVERIFY(homeIn(run, lng));
        QVERIFY(root());
        QCOMPARE(root()->role(), QAccessible::Window);
        FIND(pane, QAccessible::Pane, screen);
        QCOMPARE(pane->parent(), root());
        const QStringList shown = names(QAccessible::Button, pane);
        for (const QString& b : buttons) {
            QVERIFY2(shown.contains(b), qPrintable(b + " not in " + shown.join(", ")));
            QVERIFY(!find(QAccessible::Button, b)->state().disabled);
        }
        // The previous-page arrow is hidden on the first page, and so absent.
        QCOMPARE(shown.size(), buttons.size() + 1); // and the selector's label
        QVERIFY(shown.contains(HomeDriver::label()));
        FIND(selector, QAccessible::Grouping, lng == "en" ? "Chapter page" : "صفحه سوره");
        QCOMPARE(names(QAccessible::Button, selector).size(), 2);

        FIND(chapters, QAccessible::List, list);
        QCOMPARE(chapters->childCount(), 114);
        QAccessibleInterface* second = chapters->child(1);
        QCOMPARE(second->role(), QAccessible::ListItem);
        QCOMPARE(second->text(QAccessible::Name), row2);
        QVERIFY(second->state().selected);
        QVERIFY(!chapters->child(0)->state().selected);
        for (int i = 0; i < 114; ++i)
            QVERIFY(!chapters->child(i)->text(QAccessible::Name).isEmpty());
        // Rows scrolled out of the list's view are not showing; the first ones are.
        QVERIFY(!chapters->child(0)->state().invisible);
        QVERIFY(chapters->child(113)->state().invisible);

        // A key moves the selection and the focus with it.
        QTest::keyClick(appWindow()->windowHandle(), Qt::Key_Down);
        QVERIFY(chapters->child(2)->state().selected);
        QVERIFY(chapters->child(2)->state().focused);
        QVERIFY(!second->state().selected);
        QVERIFY(chapters->child(2)->rect().intersects(chapters->rect()));
        // A screen reader's press runs the arrow's own press: chapter 3 has a second page.
        FIND(next, QAccessible::Button, lng == "en" ? "Next page" : "صفحه بعد");
        QVERIFY(press(next));
        QTRY_COMPARE(AppHarness::current().selection().page, 2u);
        QTRY_VERIFY(find(QAccessible::Button, lng == "en" ? "Previous page" : "صفحه قبل"));
    }

    void homeIsDisabledDuringItsEntry() {
        AppHarness run;
        run.durations().home = 0.44;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(QStringLiteral("hme")));
        QTRY_VERIFY(HomeDriver::home()->isVisible());
        QVERIFY(!HomeDriver::home()->isLive());
        QAccessibleInterface* chapters = find(QAccessible::List, "سوره‌ها");
        QVERIFY(chapters);
        QVERIFY(chapters->state().disabled);
        QVERIFY(chapters->child(0)->state().disabled);
        QVERIFY(QTest::qWaitFor([] { return HomeDriver::home()->isLive(); }, 10000));
        QVERIFY(!chapters->state().disabled);
        QVERIFY(!chapters->child(0)->state().disabled);
    }

    void readingTree_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("text");
        QTest::addRow("en") << "en" << QStringList{"Back",  "Recitation", "Persian",      "English",
                                                   "Share", "Next page",  "Previous page"}
                            << "Page text";
        QTest::addRow("fa") << "fa" << QStringList{"بازگشت", "تلاوت",    "فارسی",   "انگلیسی",
                                                   "اشتراک", "صفحه بعد", "صفحه قبل"}
                            << "متن صفحه";
    }
    void readingTree() {
        QFETCH(QString, lng);
        QFETCH(QStringList, buttons);
        QFETCH(QString, text);
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = lng;
        AppHarness::current().settings().textLanguage = QStringLiteral("ar");
        QVERIFY(run.enter(2, 2));
        FIND(pane, QAccessible::Pane, lng == "en" ? "Reading" : "خواندن");
        // The recitation button reads as a check box: open or shut, the player is heard so.
        const QStringList shown =
            names(QAccessible::Button, pane) + names(QAccessible::CheckBox, pane);
        for (const QString& b : buttons)
            QVERIFY2(shown.contains(b), qPrintable(b + " not in " + shown.join(", ")));
        FIND(aud, QAccessible::CheckBox, buttons.at(1));
        QVERIFY(aud->state().checkable);
        QVERIFY(!aud->state().checked);

        // The page text reads as text.
        FIND(page, QAccessible::Paragraph, text);
        QAccessibleTextInterface* body = page->textInterface();
        QVERIFY(body);
        const QString expected =
            QuranPages::pageTextArabic(AppHarness::shownData(), 2, 2).trimmed();
        QCOMPARE(body->characterCount(), expected.size());
        QCOMPARE(body->text(0, body->characterCount()), expected);
        QVERIFY(page->state().readOnly);

        // Every page of the chapter, stepped by the key: the text follows.
        const int pages = QuranPages::chapterPages(AppHarness::shownData(), 2);
        for (int p = 3; p <= qMin(pages, 8); ++p) {
            QTest::keyClick(appWindow()->windowHandle(), Qt::Key_PageDown);
            QTRY_COMPARE(int(AppHarness::current().selection().page), p);
            QTRY_COMPARE(page->textInterface()->text(0, page->textInterface()->characterCount()),
                         QuranPages::pageTextArabic(AppHarness::shownData(), 2, p).trimmed());
        }
        QVERIFY(find(QAccessible::Button, buttons.at(5))->state().focused);

        // Opening the player: the recitation button is checked, the selector leaves the tree.
        QVERIFY(press(aud));
        QTRY_VERIFY(aud->state().checked);
        QTRY_VERIFY(!find(QAccessible::Button, buttons.at(5)));
        QVERIFY(!find(QAccessible::Button, buttons.at(4)) ||
                find(QAccessible::Button, buttons.at(4))->state().disabled);
    }

    void footerInVisualOrder_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<bool>("reading");
        QTest::addRow("home en") << "en" << false;
        QTest::addRow("home fa") << "fa" << false;
        QTest::addRow("reading en") << "en" << true;
        QTest::addRow("reading fa") << "fa" << true;
    }
    void footerInVisualOrder() {
        // A screen reader meets the footer's buttons in the order the eye does: left to right,
        // or right to left in Persian, however the footer was built.
        QFETCH(QString, lng);
        QFETCH(bool, reading);
        ReadingRun run;
        QVERIFY(homeIn(run, lng));
        if (reading)
            QVERIFY(run.enter(2, 2));
        Node* footer = reading ? run.part(QStringLiteral("ftr")) : HomeDriver::part("ftr");
        QVERIFY(footer);
        QList<qreal> xs;
        QStringList read;
        for (QAccessibleInterface* i : all(root())) {
            auto* node = qobject_cast<QGraphicsObject*>(i->object());
            if (i->role() == QAccessible::Button && node && footer->isAncestorOf(node)) {
                xs << node->mapRectToScene(node->boundingRect()).center().x();
                read << i->text(QAccessible::Name);
            }
        }
        QVERIFY2(xs.size() >= 4, qPrintable(read.join(", ")));
        if (lng == QLatin1String("fa"))
            std::reverse(xs.begin(), xs.end());
        QVERIFY2(std::is_sorted(xs.begin(), xs.end()), qPrintable(read.join(", ")));
    }

    void caretKeysInPageText_data() {
        QTest::addColumn<QString>("textLanguage");
        QTest::addColumn<int>("onward"); // the arrow that reads on in the text
        QTest::addRow("ar") << "ar" << int(Qt::Key_Left);
        QTest::addRow("en") << "en" << int(Qt::Key_Right);
    }
    void caretKeysInPageText() {
        // With the focus on the page text, Up and Down move the caret by laid-out line, Ctrl
        // with an arrow by word, Ctrl+Home and Ctrl+End to the ends; a screen reader hears each
        // move. The bare arrows still turn the page.
        QFETCH(QString, textLanguage);
        QFETCH(int, onward);
        ReadingRun run;
        QAccessibleInterface* page = pageTextIn(run, textLanguage);
        QVERIFY(page);
        QTRY_VERIFY(page->state().focused);
        QAccessibleTextInterface* text = page->textInterface();
        QCOMPARE(text->cursorPosition(), 0);
        int start = -1;
        int end = -1;
        text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end);
        const int second = start;
        text->textAfterOffset(second, QAccessible::LineBoundary, &start, &end);
        const int third = start;
        QVERIFY(second > 0 && third > second);

        // Where the platform has a bridge, its events are heard here (tst_atspi hears them from
        // outside).
        caretMoves().clear();
        const bool listening = QAccessible::isActive();
        QAccessible::setActive(true);
        const QAccessible::UpdateHandler before =
            QAccessible::installUpdateHandler(listenForCarets);
        const bool heard = QAccessible::isActive();
        QWindow* window = appWindow()->windowHandle();
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(text->cursorPosition(), second);
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(text->cursorPosition(), third);
        QTest::keyClick(window, Qt::Key_Up);
        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(text->cursorPosition(), 0);
        // Up on the first line stays there.
        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(text->cursorPosition(), 0);
        QTest::keyClick(window, Qt::Key(onward), Qt::ControlModifier);
        const int word = text->cursorPosition();
        const QString whole = text->text(0, text->characterCount());
        QVERIFY2(word > 0 && whole.at(word - 1).isSpace() && !whole.left(word - 1).contains(' '),
                 qPrintable(whole.left(word + 1)));
        QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(text->cursorPosition(), text->characterCount());
        QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(text->cursorPosition(), 0);
        QAccessible::installUpdateHandler(before);
        QAccessible::setActive(listening);
        if (heard)
            QCOMPARE(caretMoves(),
                     (QList<int>{second, third, second, 0, 0, word, int(whole.size()), 0}));
        QCOMPARE(int(AppHarness::current().selection().page), 2);

        // The arrow that reads on still turns the page.
        QTest::keyClick(window, Qt::Key(onward));
        QTRY_COMPARE(int(AppHarness::current().selection().page), 3);
    }

    void pageTextWhereItIsDrawn_data() {
        QTest::addColumn<QString>("text");
        QTest::addRow("ar") << "ar";
        QTest::addRow("fa") << "fa";
        QTest::addRow("en") << "en";
    }
    void pageTextWhereItIsDrawn() {
        // A screen reader reads the page character by character where each is drawn, finds the
        // character under a point, and learns the language to pick its voice.
        QFETCH(QString, text);
        ReadingRun run;
        QAccessibleInterface* page = pageTextIn(run, text);
        QVERIFY(page);
        QVERIFY(page->state().focusable);
        QAccessibleTextInterface* body = page->textInterface();
        QVERIFY(body);
        const QString shown = body->text(0, body->characterCount());
        QVERIFY(shown.size() > 100);
        // Asking for a box lays the whole page out, which sets the paragraph's height.
        body->characterRect(0);
        const QRect area = page->rect();
        QVERIFY(!area.isEmpty());
        int start = -1;
        int end = -1;
        QCOMPARE(body->attributes(0, &start, &end), QStringLiteral("language:") + text + ';');
        QCOMPARE(end, body->characterCount());
        QString fault;
        const QList<QRect> boxes = characterBoxes(body, area, QMargins(2, 40, 2, 40), &fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        int lastTop = area.top() - 1;
        for (int i = 0; i < boxes.size(); ++i) {
            const QRect& box = boxes.at(i);
            QVERIFY2(!box.isEmpty(), qPrintable(QString::number(i)));
            // Lines follow each other down the page.
            if (i > 0 && shown.at(i - 1) == QLatin1Char('\n'))
                QVERIFY(box.top() > lastTop);
            lastTop = qMax(lastTop, box.top());
        }
        // The first and last letters sit on the first and last lines.
        QVERIFY(body->characterRect(0).top() < body->characterRect(shown.size() - 1).top());
        // Lines as drawn: the first ends on its own row, the next starts below it.
        const int firstTop = body->characterRect(0).top();
        body->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, 0);
        QVERIFY(end > 1 && end < shown.size());
        QCOMPARE(body->characterRect(end - 1).top(), firstTop);
        const int firstEnd = end;
        body->textAfterOffset(0, QAccessible::LineBoundary, &start, &end);
        QVERIFY(start >= firstEnd && end > start);
        QVERIFY(body->characterRect(start).top() > firstTop);
        QCOMPARE(body->offsetAtPoint(area.bottomRight() + QPoint(50, 50)), -1);
    }

    void bookmarkKeyTellsItsPress_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<QString>("remove");
        QTest::addRow("en") << "en"
                            << "Keep this page"
                            << "Remove the bookmark";
        QTest::addRow("fa") << "fa"
                            << "نگه داشتن این صفحه"
                            << "برداشتن نشانه";
    }
    void bookmarkKeyTellsItsPress() {
        QFETCH(QString, lng);
        QFETCH(QString, keep);
        QFETCH(QString, remove);
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = lng;
        QVERIFY(run.enter(2, 3));
        const int first = QuranPages::pageFirstVerse(AppHarness::shownData(), 2, 3);
        FIND(key, QAccessible::Button, keep);
        QVERIFY(!find(QAccessible::Button, remove));
        // Pressed as a screen reader presses it, the key keeps the page and then offers to remove
        // the bookmark; pressed again, the other way.
        QVERIFY(press(key));
        QTRY_VERIFY(AppHarness::current().services().bookmarks().contains(2, first));
        QTRY_COMPARE(key->text(QAccessible::Name), remove);
        QVERIFY(find(QAccessible::Button, remove));
        QVERIFY(!find(QAccessible::Button, keep));
        QVERIFY(press(key));
        QTRY_VERIFY(!AppHarness::current().services().bookmarks().contains(2, first));
        QTRY_COMPARE(key->text(QAccessible::Name), keep);
        // The next page was never kept.
        QTest::keyClick(appWindow()->windowHandle(), Qt::Key_PageDown);
        QTRY_COMPARE(int(AppHarness::current().selection().page), 4);
        QVERIFY(find(QAccessible::Button, keep));
    }

    void playerButtons() {
        AudioFixture fix;
        QVERIFY(fix.start());
        AppHarness::current().settings().language = QStringLiteral("en");
        QVERIFY(fix.enter(2, 1));
        fix.tap(QStringLiteral("btnAud"));
        QTRY_VERIFY_WITH_TIMEOUT(find(QAccessible::Button, "Pause"), 15000);
        QAccessibleInterface* pause = find(QAccessible::Button, "Pause");
        QVERIFY(!pause->state().disabled);
        QVERIFY(find(QAccessible::Slider, "Position"));
        QTest::keyClick(appWindow()->windowHandle(), Qt::Key_Space);
        QTRY_VERIFY(find(QAccessible::Button, "Play"));
        QVERIFY(find(QAccessible::Button, "Play")->state().focused);
        AppHarness::current().settings().language = QStringLiteral("fa");
        QVERIFY(find(QAccessible::Button, "پخش"));
    }

    void newsTextAndLinks_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("targets");
        const QString filler = QStringLiteral(" and more words to fill a few lines of the panel");
        QTest::addRow("en") << "en"
                            << "Announcement"
                            << "Read http://example.com/a today" + filler + filler +
                                   ", then www.example.org/b" + filler
                            << QStringList{"http://example.com/a", "www.example.org/b"}
                            << QStringList{"http://example.com/a", "http://www.example.org/b"};
        QTest::addRow("fa") << "fa"
                            << "اطلاعیه"
                            << QString::fromUtf8("خبر تازه را در http://example.com/fa بخوانید و "
                                                 "کلمات بیشتر برای پر کردن چند سطر از این صفحه "
                                                 "و کلمات بیشتر برای پر کردن چند سطر دیگر")
                            << QStringList{"http://example.com/fa"}
                            << QStringList{"http://example.com/fa"};
    }
    void newsTextAndLinks() {
        // The announcement reads as a document: each character boxed where it is drawn, the
        // character under a point, line by line, and its links parts of their own that open as
        // a tap on them does.
        QFETCH(QString, lng);
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QStringList, links);
        QFETCH(QStringList, targets);
        ReadingRun run;
        QVERIFY(homeIn(run, lng));
        panels::OpenedLinks opened;
        NewsFeed& news = run.app().services().news();
        news.stage(QStringList{QString(), "0", "0", "\n1-1-2099\n", body, body}, false);
        (new NewsPanel(run.app().screen(), news))->open();
        QTRY_VERIFY(find(QAccessible::Dialog, title));
        QAccessibleInterface* dialog = find(QAccessible::Dialog, title);
        QAccessibleInterface* text = find(QAccessible::Paragraph, title, dialog);
        QVERIFY(text);
        QAccessibleTextInterface* reader = text->textInterface();
        QTRY_VERIFY(reader->text(0, reader->characterCount()).contains(body.left(4)));
        const QString shown = reader->text(0, reader->characterCount());
        int start = -1;
        int end = -1;
        QCOMPARE(reader->attributes(0, &start, &end), "language:" + lng + ';');

        const QRect area = text->rect();
        QVERIFY(!area.isEmpty());
        QString fault;
        const QList<QRect> boxes = characterBoxes(reader, area, QMargins(2, 2, 2, 2), &fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QSet<int> tops;
        for (int i = 0; i < boxes.size(); ++i) {
            QVERIFY2(boxes.at(i).height() > 10, qPrintable(QString::number(i)));
            tops << boxes.at(i).top();
        }
        QVERIFY2(tops.size() >= 3, "the text is laid out on lines of its own");

        // Line by line from the first to the last, each line's characters on one row, and
        // nothing of the text left out.
        int lines = 0;
        QString read;
        reader->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, 0);
        while (start >= 0 && lines <= shown.size()) {
            QVERIFY(end > start);
            QCOMPARE(reader->characterRect(start).top(), reader->characterRect(end - 1).top());
            read += reader->text(start, end);
            ++lines;
            reader->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
        }
        QCOMPARE(lines, tops.size());
        QCOMPARE(read.simplified().remove(' '), shown.simplified().remove(' '));

        QStringList names;
        QStringList hrefs;
        QList<QAccessibleInterface*> found;
        for (int i = 0; i < text->childCount(); ++i) {
            QAccessibleInterface* link = text->child(i);
            if (link->role() != QAccessible::Link)
                continue;
            found << link;
            names << link->text(QAccessible::Name);
            QAccessibleHyperlinkInterface* hyper = link->hyperlinkInterface();
            QVERIFY(hyper);
            hrefs << hyper->anchorTarget();
            // The link's range in the text holds what it reads, and its box is on the panel.
            QString range = shown.mid(hyper->startIndex(), hyper->endIndex() - hyper->startIndex());
            range.remove(QRegularExpression(QStringLiteral("[\\x{2060}\\x{2066}\\x{2069}]")));
            QCOMPARE(range, link->text(QAccessible::Name));
            QVERIFY(area.contains(link->rect()));
        }
        QCOMPARE(names, links);
        QCOMPARE(hrefs, targets);
        // Activating a link opens it as a tap does.
        QTRY_VERIFY(!found.last()->state().disabled);
        QVERIFY(press(found.last()));
        QCOMPARE(opened.urls, QList<QUrl>{QUrl(targets.last())});
    }

    void panelTrees_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("rows");
        // For the keypad (whose title is its own): the entry that keys 4 and 2 show.
        QTest::addColumn<QString>("typed");
        QTest::addRow("keypad en")
            << "en"
            << "btnPge" << QString()
            << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Clear", "OK"}
            << QStringList{} << "42";
        QTest::addRow("keypad fa")
            << "fa"
            << "btnPge" << QString()
            << QStringList{"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹", "پاک کردن", "تأیید"}
            << QStringList{} << "42";
        QTest::addRow("settings en")
            << "en"
            << "btnStn"
            // Each row's arrows are told apart by the row they change.
            << "Settings"
            << QStringList{"OK",
                           "Previous: Font Size",
                           "Next: Font Size",
                           "Previous: Farsi Audio",
                           "Next: Farsi Audio",
                           "Previous: Arabic Audio",
                           "Next: Arabic Audio",
                           "Previous: Audio Playback",
                           "Next: Audio Playback",
                           "Downloads"}
            << QStringList{"Font Size: ", "Farsi Audio: ", "Arabic Audio: ", "Audio Playback: "}
            << QString();
        QTest::addRow("settings fa")
            << "fa"
            << "btnStn"
            << "تنظیمات"
            << QStringList{"تأیید",
                           "قبلی: سایز متن",
                           "بعدی: سایز متن",
                           "قبلی: روخوانی فارسی",
                           "بعدی: روخوانی فارسی",
                           "قبلی: قرائت عربی",
                           "بعدی: قرائت عربی",
                           "قبلی: پخش صوت",
                           "بعدی: پخش صوت",
                           "دریافت تلاوت‌ها"}
            << QStringList{"سایز متن: ", "روخوانی فارسی: ", "قرائت عربی: ", "پخش صوت: "}
            << QString();
        QTest::addRow("about en") << "en"
                                  << "btnAbt"
                                  << "About" << QStringList{"Website", "E-mail", "OK"}
                                  << QStringList{} << QString();
        QTest::addRow("about fa") << "fa"
                                  << "btnAbt"
                                  << "درباره" << QStringList{"وبگاه", "ایمیل", "تأیید"}
                                  << QStringList{} << QString();
        QTest::addRow("search en")
            << "en"
            << "btnSrc"
            << "Search"
            << QStringList{"Search the Arabic text", "Search the Persian translation",
                           "Search the English translation", "OK"}
            << QStringList{} << QString();
        QTest::addRow("search fa") << "fa"
                                   << "btnSrc"
                                   << "جستجو"
                                   << QStringList{"جستجو در متن عربی", "جستجو در ترجمهٔ فارسی",
                                                  "جستجو در ترجمهٔ انگلیسی", "تأیید"}
                                   << QStringList{} << QString();
        QTest::addRow("bookmarks en")
            << "en"
            << "btnBkl"
            << "Bookmarks" << QStringList{"OK"} << QStringList{} << QString();
        QTest::addRow("bookmarks fa")
            << "fa"
            << "btnBkl"
            << "نشانه‌ها" << QStringList{"تأیید"} << QStringList{} << QString();
        QTest::addRow("news en") << "en"
                                 << "news"
                                 << "Announcement" << QStringList{"OK"} << QStringList{}
                                 << QString();
        QTest::addRow("news fa") << "fa"
                                 << "news"
                                 << "اطلاعیه" << QStringList{"تأیید"} << QStringList{} << QString();
    }
    void panelTrees() {
        QFETCH(QString, lng);
        QFETCH(QString, panel);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, rows);
        QFETCH(QString, typed);
        ReadingRun run;
        QVERIFY(homeIn(run, lng));
        if (panel == QLatin1String("news")) {
            NewsFeed& news = run.app().services().news();
            news.stage(QStringList{QString(), "0", "0", "\n1-1-2099\n", "خبر تازه", "Fresh news"},
                       false);
            (new NewsPanel(run.app().screen(), news))->open();
        } else {
            HomeDriver::tapAndSettle(panel);
        }
        if (title.isEmpty()) {
            QVERIFY(HomeDriver::keypad());
            title = HomeDriver::keypad()->title();
        }
        QTRY_VERIFY(find(QAccessible::Dialog, title));
        QAccessibleInterface* dialog = find(QAccessible::Dialog, title);
        QStringList shown = names(QAccessible::Button, dialog);
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
        const QStringList groups = names(QAccessible::Grouping, dialog);
        QCOMPARE(groups.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            QVERIFY2(groups.at(i).startsWith(rows.at(i)) && groups.at(i).size() > rows.at(i).size(),
                     qPrintable(groups.at(i)));
            QCOMPARE(find(QAccessible::Grouping, groups.at(i), dialog)->childCount(), 2);
        }
        if (panel == QLatin1String("btnAbt")) {
            // The title reads as the panel's heading, and the basmala as Arabic text.
            QVERIFY2(find(QAccessible::Heading, title, dialog), qPrintable(describe(dialog)));
            bool basmala = false;
            for (const QString& line : names(QAccessible::StaticText, dialog)) {
                QAccessibleInterface* text = find(QAccessible::StaticText, line, dialog);
                int start = -1;
                int end = -1;
                basmala = basmala || (line.startsWith(QStringLiteral("بِسْمِ")) &&
                                      text->textInterface()->attributes(0, &start, &end) ==
                                          QStringLiteral("language:ar;"));
            }
            QVERIFY2(basmala, qPrintable(describe(dialog)));
        }
        if (panel == QLatin1String("news")) {
            QAccessibleInterface* text = find(QAccessible::Paragraph, title, dialog);
            QVERIFY(text);
            // The panel sets its text when its entry has ended.
            QTRY_VERIFY(text->textInterface()
                            ->text(0, text->textInterface()->characterCount())
                            .contains(lng == "en" ? "Fresh news" : "خبر تازه"));
        }
        // A settings arrow pressed by a screen reader steps its row.
        if (!rows.isEmpty()) {
            QTRY_VERIFY(
                !find(QAccessible::Button,
                      buttons.contains("Next: Font Size") ? "Next: Font Size" : "بعدی: سایز متن",
                      dialog)
                     ->state()
                     .disabled);
            const QString before = groups.first();
            QAccessibleInterface* row = find(QAccessible::Grouping, before, dialog);
            QVERIFY(press(row->child(1)));
            QTRY_VERIFY(names(QAccessible::Grouping, dialog).first() != before);
        }
        QTRY_VERIFY(!find(QAccessible::Button, buttons.contains("OK") ? "OK" : "تأیید", dialog)
                         ->state()
                         .disabled);
        // The keypad: every key takes presses, the entry typed reads as its text, and the focus
        // is on the key last pressed. Enter is its OK.
        if (!typed.isEmpty()) {
            for (const QString& k : std::as_const(buttons))
                QVERIFY2(!find(QAccessible::Button, k, dialog)->state().disabled, qPrintable(k));
            QTest::keyClick(appWindow()->windowHandle(), Qt::Key_4);
            QTest::keyClick(appWindow()->windowHandle(), Qt::Key_2);
            QTRY_VERIFY(find(QAccessible::StaticText, typed, dialog));
            QVERIFY(find(QAccessible::Button, lng == "en" ? "2" : "۲", dialog)->state().focused);
        }
        QTest::keyClick(appWindow()->windowHandle(),
                        typed.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        QTRY_VERIFY(!find(QAccessible::Dialog, title));
    }
};

QTEST_MAIN(TstAccessible)
#include "tst_accessible.moc"
