// The search and bookmarks panels and the reading screen's juz line, driven as a user drives
// them: keys to the window, presses on the keys, and what the panels and screens show.
#include "AppHarness.h"
#include "HomeDriver.h"
#include "ReadingRun.h"
#include "TestSupport.h"

#include "interface/bookmarks/BookmarksPanel.h"
#include "interface/home/HomeScreen.h"
#include "interface/home/PageSelector.h"
#include "interface/reading/Body.h"
#include "interface/reading/LabelButton.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/TextBoard.h"
#include "interface/search/SearchPanel.h"
#include "interface/search/ToolKeys.h"
#include "interface/shared/RoundKey.h"
#include "interface/shared/Toast.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "platform/PageText.h"
#include "platform/PressAction.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "services/Bookmarks.h"
#include "services/DataSet.h"
#include "services/Quran.h"
#include "services/QuranPages.h"
#include "services/Search.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QGraphicsRectItem>
#include <QtTest>

namespace {
QWindow* window() {
    return appWindow()->windowHandle();
}

void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window(), code, modifiers);
}

void typed(const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

template <class T> T* openPanel() {
    Screen* screen = AppHarness::current().screen();
    T* found = nullptr;
    for (QGraphicsItem* item : screen->childItems()) {
        if (auto* panel = qobject_cast<T*>(item->toGraphicsObject()); panel && panel->isVisible())
            found = panel;
    }
    return found;
}

// Both interface languages write Western digits.
QString digitsOf(int n, const QString&) {
    return QString::number(n);
}

// The text of the toast shown over the current screen, or empty.
QString toastText() {
    Screen* screen = AppHarness::current().screen();
    for (QGraphicsItem* item : screen ? screen->childItems() : QList<QGraphicsItem*>()) {
        if (auto* toast = qobject_cast<Toast*>(item->toGraphicsObject()))
            if (TextField* field = toast->field(toast->state()))
                return field->text();
    }
    return QString();
}

// The reading screen's page text.
PageText* pageText() {
    auto* reading = qobject_cast<Reading::ReadingScreen*>(AppHarness::current().screen());
    return reading ? reading->body()->textBoard()->text()->field() : nullptr;
}

// Pixels of the window within `area` (scene units) painted in the tone of the verse mark.
int markPixels(const QRectF& area) {
    Stage* stage = appWindow();
    const QImage frame = stage->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = frame.devicePixelRatio();
    const QRect seen = stage->mapFromScene(area).boundingRect() & stage->viewport()->rect();
    const QColor mark(0xe9, 0xd0, 0x8c);
    int count = 0;
    for (int y = seen.top(); y <= seen.bottom(); ++y) {
        for (int x = seen.left(); x <= seen.right(); ++x) {
            const QColor c = frame.pixelColor(QPoint(int(x * scale), int(y * scale)));
            if (qAbs(c.red() - mark.red()) + qAbs(c.green() - mark.green()) +
                    qAbs(c.blue() - mark.blue()) <=
                12)
                ++count;
        }
    }
    return count;
}

// What the window shows of `area` of the current screen, once two frames in a row show the same
// there (the player's cover and keys have ended their moves).
QImage settledIn(const QRectF& area) {
    const Screen* screen = AppHarness::current().screen();
    QImage last = shownPixels(screen, area);
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(50);
        QImage next = shownPixels(screen, area);
        if (next == last)
            return next;
        last = next;
    }
    return last;
}

// Whether the text of a list row stands between the ends of the gold rule under it.
bool withinItsRule(const TextField* field, const Node* row) {
    for (const QGraphicsItem* item : row->childItems()) {
        if (const auto* rule = dynamic_cast<const QGraphicsRectItem*>(item)) {
            const QRectF ink = inkOf(field, row);
            // A glyph's ink may pass its advance by a unit or two.
            return !ink.isEmpty() && ink.left() >= rule->rect().left() - 3 &&
                   ink.right() <= rule->rect().right() + 3;
        }
    }
    return false;
}

// How far each pixel of `image` lies from the image's middle tone, channel by channel, at most.
int spread(const QImage& image) {
    QList<int> channels[3];
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            channels[0] << qRed(c);
            channels[1] << qGreen(c);
            channels[2] << qBlue(c);
        }
    }
    int far = 0;
    for (QList<int>& channel : channels) {
        if (channel.isEmpty())
            return 0;
        std::sort(channel.begin(), channel.end());
        const int middle = channel.at(channel.size() / 2);
        far = qMax(far, qMax(middle - channel.first(), channel.last() - middle));
    }
    return far;
}

// The pixels where two pictures of one place differ: what one of them has painted there.
QRect paintedIn(const QImage& with, const QImage& without) {
    QRect painted;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                painted |= QRect(x, y, 1, 1);
        }
    }
    return painted;
}

ToolKeys* tools() {
    return AppHarness::current().screen()->findChild<ToolKeys>(QStringLiteral("tools"));
}

// Empty when the ink of `field` lies on plain ground: every pixel it paints over, as the window
// shows it with the field hidden, is near the ground's one colour (no rule or other text runs
// under it); otherwise where it does not.
QString inkOffPlainGround(TextField* field) {
    const QRectF box = field->boundingRect().adjusted(0, -6, 0, 6);
    const QImage with = shownPixels(field, box);
    field->setVisible(false);
    QImage without = with;
    for (int i = 0; i < 40 && without == with; ++i) {
        QTest::qWait(25);
        without = shownPixels(field, box);
    }
    field->setVisible(true);
    if (with.isNull() || without == with)
        return QStringLiteral("no ink seen");
    QHash<QRgb, int> counts;
    for (int y = 0; y < without.height(); ++y)
        for (int x = 0; x < without.width(); ++x)
            ++counts[without.pixel(x, y)];
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    const auto apart = [](QRgb a, QRgb b) {
        return qMax(qAbs(qRed(a) - qRed(b)),
                    qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
    };
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (apart(with.pixel(x, y), without.pixel(x, y)) > 24 &&
                apart(without.pixel(x, y), ground) > 24)
                return QStringLiteral("over %1 at %2,%3 of %4x%5")
                    .arg(QColor(without.pixel(x, y)).name())
                    .arg(x)
                    .arg(y)
                    .arg(with.width())
                    .arg(with.height());
        }
    }
    return QString();
}
} // namespace

class TstSearchPanel : public QObject {
    Q_OBJECT
private slots:
    void typedQueryOpensItsVerse_data();
    void typedQueryOpensItsVerse();
    void shortQueryShowsNothing();
    void bookmarkKeptAndOpenedAfterARestart();
    void juzLineAndProstration_data();
    void juzLineAndProstration();
    void juzLineStandsOnPlainGround_data();
    void juzLineStandsOnPlainGround();
    void homeSelectorTellsWhereAJuzBegins_data();
    void homeSelectorTellsWhereAJuzBegins();
};

void TstSearchPanel::typedQueryOpensItsVerse_data() {
    QTest::addColumn<QString>("lng");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row"); // the result chosen with the arrows
    QTest::addRow("fa, Arabic") << "fa"
                                << "ar"
                                << "الرحمن" << 2;
    QTest::addRow("en, Persian") << "en"
                                 << "fa"
                                 << "مهربان" << 0;
    QTest::addRow("en, English") << "en"
                                 << "en"
                                 << "Throne" << 3;
}

void TstSearchPanel::typedQueryOpensItsVerse() {
    QFETCH(QString, lng);
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(int, row);
    ReadingRun run;
    QVERIFY(run.started());
    AppHarness::current().settings().language = lng;
    AppHarness::current().settings().textLanguage = text;
    key(Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(openPanel<SearchPanel>());
    SearchPanel* panel = openPanel<SearchPanel>();
    QSignalSpy entered(panel, &Panel::entered);
    QTRY_VERIFY(entered.count() > 0 || panel->rowCount() == 0);
    QTest::qWait(50);
    typed(query);
    QCOMPARE(panel->query(), query);
    // The count and the first rows, as the search finds them.
    const Search::Results expected =
        AppHarness::current().services().search().find(text, query, SearchPanel::SHOWN);
    QVERIFY(expected.count > row);
    QVERIFY2(panel->countField()->text().contains(digitsOf(expected.count, lng)),
             qPrintable(panel->countField()->text()));
    QCOMPARE(panel->rowCount(), int(expected.hits.size()));
    const Search::Hit& hit = expected.hits.at(row);
    const QString name = Quran::chapterName(AppHarness::shownData(), hit.chapter, lng);
    QVERIFY2(panel->rowField(row)->text().contains(name), qPrintable(panel->rowField(row)->text()));
    QVERIFY(panel->rowField(row)->text().contains(digitsOf(hit.verse, lng)));
    // The match is marked: the marked letters are painted on a coloured ground.
    QVERIFY(panel->rowField(row)->text().contains(hit.text.mid(hit.start, hit.length)));
    QCOMPARE(panel->rowField(row)->direction(), text == "en" ? Qt::LeftToRight : Qt::RightToLeft);
    for (int i = 0; i < panel->rowCount(); ++i)
        QVERIFY2(withinItsRule(panel->rowField(i), panel->rowNode(i)),
                 qPrintable(panel->rowField(i)->text()));
    for (int i = 0; i <= row; ++i)
        key(Qt::Key_Down);
    QCOMPARE(panel->selectedRow(), row);
    key(Qt::Key_Return);
    QVERIFY(AppHarness::current().waitForScreen(ScreenKeys::READING));
    QCOMPARE(int(AppHarness::current().selection().chapter), hit.chapter);
    QCOMPARE(int(AppHarness::current().selection().page),
             QuranPages::verseChapterPage(AppHarness::shownData(), hit.chapter, hit.verse));
    QCOMPARE(AppHarness::current().settings().textLanguage, text);
    // The verse is named over its page.
    QTRY_VERIFY2(toastText().contains(name) && toastText().contains(QString::number(hit.verse)),
                 qPrintable(toastText()));
    // And marked on it: a band behind the verse's text, in view, that fades away.
    PageText* page = pageText();
    QVERIFY(page);
    QTRY_VERIFY(page->hasHighlight());
    const QList<QRectF> boxes = page->highlightBoxes();
    QVERIFY(!boxes.isEmpty());
    QRectF band;
    for (const QRectF& box : boxes)
        band |= page->mapRectToScene(box);
    // The band lies over the verse's own words.
    const int words = int(page->text().indexOf(hit.text.left(12)));
    QVERIFY(words >= 0);
    QVERIFY(band.intersects(page->mapRectToScene(page->characterBox(words))));
    const QRectF first = page->mapRectToScene(boxes.first());
    QVERIFY2(
        appWindow()->viewport()->rect().contains(appWindow()->mapFromScene(first).boundingRect()),
        "the marked verse is scrolled into view");
    // Most of the band's ground is the mark's colour; no other verse has it.
    QTRY_VERIFY(markPixels(first) > first.width() * first.height() / 4);
    QTRY_VERIFY_WITH_TIMEOUT(!page->hasHighlight(), 20000);
    QTRY_COMPARE(markPixels(band), 0);
}

void TstSearchPanel::shortQueryShowsNothing() {
    ReadingRun run;
    QVERIFY(run.started());
    AppHarness::current().settings().language = "en";
    QVERIFY(run.tapPart(QStringLiteral("btnSrc")));
    QTRY_VERIFY(openPanel<SearchPanel>());
    SearchPanel* panel = openPanel<SearchPanel>();
    QTest::qWait(200);
    typed("ا");
    QCOMPARE(panel->rowCount(), 0);
    QCOMPARE(panel->countField()->text(), QString());
    typed("ل");
    key(Qt::Key_Backspace);
    QCOMPARE(panel->query(), QStringLiteral("ا"));
    QCOMPARE(panel->rowCount(), 0);
    // Escape closes the panel; home is live again.
    key(Qt::Key_Escape);
    QTRY_VERIFY(!openPanel<SearchPanel>());
    QCOMPARE(AppHarness::current().screen()->objectName(), ScreenKeys::HOME);
}

void TstSearchPanel::bookmarkKeptAndOpenedAfterARestart() {
    ReadingRun run;
    QVERIFY(run.started());
    AppHarness::current().settings().language = "en";
    QVERIFY(run.enter(36, 2));
    RoundKey* bookmark = tools()->bookmarkKey();
    QVERIFY(!bookmark->isOn());
    HomeDriver::tapAndWait(bookmark);
    QTRY_VERIFY(bookmark->isOn());
    const int first = QuranPages::pageFirstVerse(AppHarness::shownData(), 36, 2);
    const int last = QuranPages::pageLastVerse(AppHarness::shownData(), 36, 2);
    QVERIFY(run.app().restart());
    QVERIFY(run.waitForHome());
    AppHarness::current().settings().language = "en";
    QVERIFY(run.tapPart(QStringLiteral("btnBkl")));
    QTRY_VERIFY(openPanel<BookmarksPanel>());
    BookmarksPanel* panel = openPanel<BookmarksPanel>();
    QCOMPARE(panel->rowCount(), 1);
    QCOMPARE(panel->rowField(0)->text(),
             QStringLiteral("%1 (%2 to %3)\nJuz 22")
                 .arg(Quran::chapterName(AppHarness::shownData(), 36, "en"))
                 .arg(first)
                 .arg(last));
    QVERIFY(withinItsRule(panel->rowField(0), panel->rowNode(0)));
    QTest::qWait(100);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QVERIFY(AppHarness::current().waitForScreen(ScreenKeys::READING));
    QCOMPARE(int(AppHarness::current().selection().chapter), 36);
    QCOMPARE(int(AppHarness::current().selection().page), 2);
    // A second press removes it.
    QTRY_VERIFY(tools() && tools()->bookmarkKey()->isOn());
    QTRY_VERIFY(PressAction::of(tools()->bookmarkKey()) &&
                PressAction::of(tools()->bookmarkKey())->takesPresses());
    HomeDriver::tapAndWait(tools()->bookmarkKey());
    QTRY_VERIFY(!tools()->bookmarkKey()->isOn());
    QVERIFY(AppHarness::current().services().bookmarks().marks().isEmpty());
}

void TstSearchPanel::juzLineAndProstration_data() {
    QTest::addColumn<QString>("lng");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("verse");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("line");
    QTest::addRow("en sajda") << "en" << 7 << 206 << "l"
                              << "Juz 9 · ¼ Hizb 18 · Prostration, verse 206";
    QTest::addRow("fa sajda") << "fa" << 96 << 19 << "s"
                              << "جزء 30 · ½ حزب 60 · سجده، آیهٔ 19";
    QTest::addRow("fa sajda m") << "fa" << 96 << 19 << "m"
                                << "جزء 30 · ½ حزب 60 · سجده، آیهٔ 19";
    QTest::addRow("en no sajda") << "en" << 2 << 142 << "m"
                                 << "Juz 2 · Hizb 3";
}

// The line under the page's label, clear of it. The player takes the whole cartouche, the seek
// bar and the ornament under it: the line gives way while it is open and comes back when it
// closes.
void TstSearchPanel::juzLineAndProstration() {
    QFETCH(QString, lng);
    QFETCH(int, chapter);
    QFETCH(int, verse);
    QFETCH(QString, size);
    QFETCH(QString, line);
    ReadingRun run;
    QVERIFY(run.started());
    AppHarness::current().settings().language = lng;
    AppHarness::current().settings().textSize = size;
    const int page = QuranPages::verseChapterPage(AppHarness::shownData(), chapter, verse);
    QVERIFY(run.enter(uint32_t(chapter), uint32_t(page)));
    QVERIFY(QuranPages::pageFirstVerse(AppHarness::shownData(), chapter, page) <= verse);
    TextField* division = tools()->divisionLine();
    QTRY_COMPARE(division->text(), line);
    QVERIFY(division->isVisible());
    Screen* screen = AppHarness::current().screen();
    const QRectF ink = inkOf(division, screen);
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.left() >= 90 && ink.right() <= 510);
    auto* label = run.part(QStringLiteral("txtMc"))->findChild<TextField>(QStringLiteral("txt"));
    QVERIFY(label);
    QVERIFY2(!ink.intersects(inkOf(label, screen)), "the juz line runs into the page's label");

    Node* player = run.part(QStringLiteral("player"));
    QVERIFY(player);
    QVERIFY(run.tapPart(QStringLiteral("btnAud")));
    QTRY_VERIFY(player->isVisible());
    // The cartouche, its rules and the medallion under them, as shown and without the line.
    const QRectF area(0, 0, 600, 124);
    const QImage shown = settledIn(area);
    QVERIFY(!shown.isNull());
    const bool wasVisible = division->isVisible();
    division->setVisible(false);
    const QImage without = shownPixels(screen, area);
    division->setVisible(wasVisible);
    QVERIFY2(shown == without, "the juz line is drawn over the player");
    QVERIFY(run.tapPart(QStringLiteral("btnAud")));
    QTRY_VERIFY(!player->isVisible());
    QVERIFY(division->isVisible());
    QVERIFY(!inkOf(division, division).isEmpty());
}

void TstSearchPanel::juzLineStandsOnPlainGround_data() {
    QTest::addColumn<QString>("lng");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("verse");
    QTest::addRow("en s narrow") << "en"
                                 << "s" << QSize(540, 900) << 7 << 206;
    QTest::addRow("en l wide") << "en"
                               << "l" << QSize(1600, 900) << 2 << 142;
    QTest::addRow("fa m narrow") << "fa"
                                 << "m" << QSize(360, 800) << 7 << 206;
    QTest::addRow("fa l wide") << "fa"
                               << "l" << QSize(1200, 700) << 96 << 19;
}

// Where the juz line draws, the screen without it shows only the cartouche's paper, and so where
// the label draws: the two lines cross none of the cartouche's rules or ornaments, nor each
// other, whatever the chapter's name.
void TstSearchPanel::juzLineStandsOnPlainGround() {
    QFETCH(QString, lng);
    QFETCH(QString, size);
    QFETCH(QSize, window);
    QFETCH(int, chapter);
    QFETCH(int, verse);
    ReadingRun run;
    QVERIFY(run.started());
    Stage* stage = appWindow();
    const QSize before = stage->size();
    stage->resize(window);
    QTRY_COMPARE(stage->viewport()->size(), window);
    AppHarness::current().settings().language = lng;
    AppHarness::current().settings().textSize = size;
    const DataSet& data = AppHarness::shownData();
    QVERIFY(
        run.enter(uint32_t(chapter), uint32_t(QuranPages::verseChapterPage(data, chapter, verse))));
    Screen* screen = AppHarness::current().screen();
    TextField* division = tools()->divisionLine();
    auto* label = static_cast<Reading::LabelButton*>(run.part(QStringLiteral("txtMc")));
    QVERIFY(label);
    settledIn(QRectF(0, 0, 600, 124));
    // The page given, with the prostration's words, then the first page of every chapter, with
    // every chapter's name in the label.
    QList<QPair<int, int>> pages{{chapter, int(AppHarness::current().selection().page)}};
    for (int c = 1; c <= 114; ++c)
        pages.append({c, 1});
    for (const auto& [c, page] : pages) {
        AppHarness::current().selection().chapter = uint32_t(c);
        AppHarness::current().selection().page = uint32_t(page);
        label->update();
        tools()->update();
        QVERIFY(!division->text().isEmpty());
        // The juz line on the cartouche's paper alone, and the label clear of the art, the
        // juz line hidden.
        for (TextField* field : {division, label->field()}) {
            const QRectF box = inkOf(field, screen).adjusted(-8, -8, 8, 8);
            division->setVisible(field == division);
            const QImage with = shownPixels(screen, box);
            field->setVisible(false);
            const QImage ground = shownPixels(screen, box);
            field->setVisible(true);
            division->setVisible(true);
            // Where the field's letters are painted, and a unit and a half round them, where
            // the antialiased edges of what is beside them would show.
            const QRect painted = paintedIn(with, ground);
            QVERIFY2(!painted.isEmpty(), qPrintable(field->text()));
            const int round = qCeil(1.5 * appWindow()->scale());
            const QImage under =
                ground.copy(painted.adjusted(-round, -round, round, round) & ground.rect());
            // The paper's shading changes by a few steps over a line's height; a rule or a
            // letter by a hundred and more.
            QVERIFY2(spread(under) <= 24,
                     qPrintable(QStringLiteral("%1 under \"%2\" on the page of \"%3\"")
                                    .arg(spread(under))
                                    .arg(field->text(), label->text())));
        }
    }
    stage->resize(before);
}

void TstSearchPanel::homeSelectorTellsWhereAJuzBegins_data() {
    QTest::addColumn<QString>("lng");
    QTest::addColumn<int>("chapter");
    // Where each juz of the chapter begins, verse to juz, and the tag that says so.
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QString>("tag");
    QTest::addRow("en 1") << "en" << 1 << QList<int>{1, 1} << "Juz %1 begins";
    QTest::addRow("en 2") << "en" << 2 << QList<int>{142, 2, 253, 3} << "Juz %1 begins";
    QTest::addRow("fa 4") << "fa" << 4 << QList<int>{24, 5, 148, 6} << "آغاز جزء %1";
    QTest::addRow("fa 3") << "fa" << 3 << QList<int>{93, 4} << "آغاز جزء %1";
}

void TstSearchPanel::homeSelectorTellsWhereAJuzBegins() {
    QFETCH(QString, lng);
    QFETCH(int, chapter);
    QFETCH(QList<int>, starts);
    QFETCH(QString, tag);
    HomeDriver::Run run(lng + QStringLiteral(",en,1,m,1"));
    QVERIFY(run.enter());
    if (chapter != 1)
        HomeDriver::tapRow(chapter);
    QTRY_COMPARE(AppHarness::current().selection().chapter, uint32_t(chapter));
    auto* selector = HomeDriver::home()->child<Home::PageSelector>(QStringLiteral("selPge"));
    QVERIFY(selector);
    const DataSet& data = AppHarness::shownData();
    const int pages = QuranPages::chapterPages(data, chapter);
    QVERIFY(pages > 0);
    // Page by page with the arrow: the tag shows on the pages where a juz begins, and only there.
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            HomeDriver::tapAndWait(HomeDriver::part(QStringLiteral("btnR")));
        QTRY_COMPARE(int(AppHarness::current().selection().page), page);
        const int first = QuranPages::pageFirstVerse(data, chapter, page);
        const int last = QuranPages::pageLastVerse(data, chapter, page);
        QString expected;
        for (int k = 0; k + 1 < starts.size(); k += 2) {
            if (starts.at(k) >= first && starts.at(k) <= last)
                expected = tag.arg(starts.at(k + 1)); // Western digits in both languages
        }
        QTRY_COMPARE(selector->juzTag()->text(), expected);
        if (!expected.isEmpty()) {
            QVERIFY2(!inkOf(selector->juzTag(), selector->juzTag()).isEmpty(),
                     qPrintable(QStringLiteral("page %1").arg(page)));
            // Clear of the label's words and of the rules of its box.
            const QString off = inkOffPlainGround(selector->juzTag());
            QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(off)));
        }
    }
}

QTEST_MAIN(TstSearchPanel)
#include "tst_search_panel.moc"
