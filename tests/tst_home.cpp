/*
 * Drives the home screen through a running app and checks what a reader would see: the selected
 * chapter and page, the label, the list's position, captions and pixels. A test starts the app,
 * waits for the entry to finish, sends taps or mouse strokes to the scene, then reads the shared
 * state behind AppHarness::current() and the nodes on screen. Stored files or a settings string
 * must be in place before the app is entered, because start-up reads them. Geometry checks share
 * one rule: row n begins at (n - 1) * ROW in the list's own coordinates.
 */
#include "AppHarness.h"
#include "HomeDriver.h"
#include "Shown.h"
#include "TestSupport.h"

#include "interface/home/ChapterList.h"
#include "interface/home/HomeScreen.h"
#include "interface/home/LabelButton.h"
#include "interface/home/Title.h"
#include "interface/keypad/Keypad.h"
#include "interface/loading/LoadingCover.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "platform/FileLoader.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timeline.h"
#include "services/DataSet.h"
#include "services/Quran.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QRawFont>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace HomeDriver;
using Home::ChapterList;
using Home::HomeScreen;

namespace {
// Row height in the list's own units. Row n spans (n - 1) * ROW to n * ROW, and the marker rests 5
// units below the row's top, so for chapter 36 it stands at 35 * ROW + 5.
constexpr int ROW = ChapterList::itemHeight;

// The faces that draw the digits of every shown text under `root`, and whether any text shown
// writes its numbers in Arabic-Indic digits.
QSet<QString> digitFaces(QGraphicsItem* root, bool* indic, const QGraphicsItem* skipped = nullptr) {
    // Walks the item tree with an explicit stack instead of recursion. Faces come from the glyph
    // runs the layout really produced, not from the font asked for, so a digit drawn by a fallback
    // font shows up as a second family.
    QSet<QString> faces;
    QList<QGraphicsItem*> items{root};
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeLast();
        // The skip comes before the children are pushed, so the whole subtree under the skipped
        // item is left out, not just the item itself.
        if (item == skipped)
            continue;
        items << item->childItems();
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible())
            continue;
        const QTextDocument* doc = text->document();
        // Text layout is lazy. Asking for the last block's rectangle forces the document to be
        // laid out to its end; otherwise glyphRuns() could come back empty and digits would go
        // uncounted.
        doc->documentLayout()->blockBoundingRect(doc->lastBlock());
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            const QString line = b.text();
            for (int i = 0; i < line.size(); ++i) {
                if (!line.at(i).isDigit())
                    continue;
                // isDigit() accepts decimal digits of any script, so a digit above 0x7f is one
                // that is not ASCII 0 to 9. The flag is only ever raised, never cleared: the
                // caller starts it at false and may pass the same one through several calls.
                if (line.at(i).unicode() > 0x7f)
                    *indic = true;
                for (const QGlyphRun& run : b.layout()->glyphRuns(i, 1))
                    faces << run.rawFont().familyName();
            }
        }
    }
    return faces;
}

// Entry i of a number-order list as the file holds it: "number|name".
QPair<QString, QString> fileEntry(const QStringList& sections, int section, int i) {
    // value() returns an empty string for a missing section or entry, so a short file ends in a
    // failed comparison rather than an out-of-range access.
    const QString entry = sections.value(section).split(QLatin1Char(',')).value(i).trimmed();
    // For "2|name" the bar is at 1, giving "2" and "name". With no bar the index is -1, and both
    // left(-1) and mid(0) return the whole entry, so number and name come out equal.
    const int bar = entry.indexOf(QLatin1Char('|'));
    return {entry.left(bar).trimmed(), entry.mid(bar + 1).trimmed()};
}

// Flings the list upwards from the middle of the frame: a quick stroke, lifted while moving.
void flingUp(Node* content, qreal stroke, int moves, int msPerMove) {
    QGraphicsScene* scene = content->scene();
    // The start point is taken in the parent's coordinates, which do not scroll, so each stroke
    // begins at the same place on screen wherever the list has got to.
    QPointF at = content->parentItem()->mapToScene(QPointF(272, 450));
    sendMouse(scene, QEvent::GraphicsSceneMousePress, at);
    for (int i = 0; i < moves; ++i) {
        // The stroke is given in list units while mouse events carry scene positions, so each step
        // is multiplied by the vertical scale. A stroke of 400 in 8 moves goes up 50 list units
        // per move.
        at.ry() -= stroke / moves * content->sceneTransform().m22();
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, at);
        QTest::qWait(msPerMove);
    }
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, at);
}
// The rectangles a widget repaints while it lives.
class Repaints : public QObject {
public:
    // Recording starts here, so whatever was painted earlier is not in the list. Construct it once
    // the window has settled if only later frames matter.
    explicit Repaints(QWidget* widget)
        : m_widget(widget) {
        widget->installEventFilter(this);
    }
    ~Repaints() override {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    // In the widget's own pixels, in paint order. One entry is the bounding rectangle of one paint
    // event, so two small distant updates in a single event count as one large rectangle.
    QList<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            rects << static_cast<QPaintEvent*>(event)->rect();
        // Returning false passes the event on, so the widget still paints as usual while it is
        // watched.
        return false;
    }

private:
    // Becomes null by itself if the widget is destroyed first, which is what the destructor's
    // check relies on.
    QPointer<QWidget> m_widget;
};
} // namespace

// Each test slot builds its own app run, so no selection or setting is carried over by a local
// object. A slot ending in _data supplies the rows for the slot of the same name, which then runs
// once per row. A failed QVERIFY or QCOMPARE returns from the slot at once, so later lines may
// rely on earlier checks.
class TstHome : public QObject {
    Q_OBJECT
private slots:
    // Covers the one entry that really animates. The duration starts at its default and is 0 once
    // the entry has ended, which is why later entries have nothing to play.
    void firstStartComesUpOnChapterOne() {
        AppHarness run;
        QCOMPARE(AppHarness::current().durations().home, EntryAnimations::DEFAULT_DURATION);
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        HomeScreen* screen = home();
        Timeline* entry = nullptr;
        // The assignment sits inside the condition on purpose: QTRY_VERIFY evaluates it again
        // until the timeline exists. The QObject:: prefix selects Qt's search, because the
        // screen's own findChild takes a plain node type and hides it.
        QTRY_VERIFY((entry = screen->QObject::findChild<Timeline*>()) != nullptr);
        QVERIFY(!run.app()->loading()->isVisible());
        QCOMPARE(AppHarness::shownData().hme.text(QStringLiteral("exist")), QStringLiteral("yes"));
        // 115 pieces for 114 chapters: piece 0 is not a chapter, so chapter n is found at index n
        // without subtracting one.
        QCOMPARE(AppHarness::shownData().sel1En.value(2).split(QLatin1Char(',')).size(), 115);

        // Mid-entry: no footer yet, and nothing live.
        entry->setCurrentTime(entry->duration() / 2);
        QVERIFY(!part(QStringLiteral("btnOk"))->isVisible());
        QVERIFY(!part(QStringLiteral("btnVer"))->isVisible());
        QVERIFY(!screen->isLive());
        // The updater must stay untouched while the entry runs. It is checked again after the
        // press below, when the entry has ended and tried() must have turned true.
        QVERIFY(!run.services().updater().tried());

        // A press brings the entry to its end at once, and does nothing else.
        QSignalSpy acted(part(QStringLiteral("btnLng"))->QObject::findChild<PressAction*>(),
                         &PressAction::triggered);
        AppHarness::tap(part(QStringLiteral("btnLng")));
        QVERIFY(screen->isLive());
        // wait() returns false only when 150 ms pass without the signal, so this line gives a late
        // trigger time to arrive before the language is checked.
        QVERIFY(!acted.wait(150));
        QCOMPARE(AppHarness::current().settings().language, QStringLiteral("fa"));
        QCOMPARE(AppHarness::current().durations().home, 0.0);
        QVERIFY(run.services().updater().tried());
        QCOMPARE(AppHarness::current().selection().chapter, 1u);
        QCOMPARE(AppHarness::current().selection().page, 1u);
        QVERIFY(part(QStringLiteral("btnOk"))->isVisible());
        QCOMPARE(part(QStringLiteral("btnVer"))->state(), QStringLiteral("fa"));
        QCOMPARE(label(), QStringLiteral("فاتحه (آیات 1 تا 7)"));
        // Chapter 1 has one page: neither arrow.
        QVERIFY(!part(QStringLiteral("btnL"))->isVisible());
        QVERIFY(!part(QStringLiteral("btnR"))->isVisible());
        // For chapter 1 the offset is 30 - (0 * ROW + 5) = 25, the same formula the remembered
        // positions use.
        QCOMPARE(list()->list()->y(), 25.0);
        QCOMPARE(screen->child<Home::Title>(QStringLiteral("ttl"))->field()->text(),
                 QStringLiteral("میرواله"));
        // The controls took the next press at once.
        tapRow(3);
        QCOMPARE(AppHarness::current().selection().chapter, 3u);
    }

    void rememberedPositionIsShown_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("page");
        // The stored form is "chapter,page". The first two rows are valid and must come back
        // unchanged; 48 is the last page of chapter 2. A bad chapter falls back to 1:1, while a
        // bad page keeps its chapter and only returns to page 1.
        QTest::addRow("36:1") << QByteArray("36,1") << 36 << 1;
        QTest::addRow("2:48") << QByteArray("2,48") << 2 << 48;
        QTest::addRow("empty file") << QByteArray("") << 1 << 1;
        QTest::addRow("chapter past 114") << QByteArray("500,3") << 1 << 1;
        QTest::addRow("page past the chapter") << QByteArray("36,40") << 36 << 1;
    }
    void rememberedPositionIsShown() {
        QFETCH(QByteArray, stored);
        QFETCH(int, chapter);
        QFETCH(int, page);
        Run run;
        // Must come before enter(), since the position is picked up during start-up.
        run.harness.storage().write(StorageFiles::EXT, stored);
        QVERIFY(run.enter());
        QCOMPARE(AppHarness::current().selection().chapter, uint32_t(chapter));
        QCOMPARE(AppHarness::current().selection().page, uint32_t(page));
        // The list's offset and the marker's position inside it add up to 30 whatever the chapter.
        // For chapter 36 that is 30 - (35 * ROW + 5) plus 35 * ROW + 5. The offset is compared at
        // once, but the marker is given time to arrive.
        QCOMPARE(list()->list()->y(), 30.0 - ((chapter - 1) * ROW + 5));
        QTRY_COMPARE(list()->marker()->y(), (chapter - 1) * ROW + 5.0);
        QVERIFY(label().startsWith(Quran::chapterName(AppHarness::shownData(), chapter,
                                                      AppHarness::current().settings().language)));
    }

    // The first entry is played to its end by hand so that the data is loaded and the duration is
    // used up. The second entry then has nothing to wait for: no loader is created and the screen
    // is live as soon as go() returns.
    void secondEntryLoadsNothingAndIsLiveAtOnce() {
        AppHarness run;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        Timeline* entry = nullptr;
        QTRY_VERIFY((entry = home()->QObject::findChild<Timeline*>()) != nullptr);
        entry->setCurrentTime(entry->duration());
        QVERIFY(home()->isLive());
        tapRow(18);
        QTRY_COMPARE(AppHarness::current().selection().chapter, 18u);

        run.app()->go(ScreenKeys::READING);
        // With true as its second argument, go() leaves HOME as the sole entry in the history, as
        // checked below; the plain call used elsewhere leaves HOME followed by READING.
        run.app()->go(ScreenKeys::HOME, true);
        HomeScreen* again = home();
        QVERIFY(again);
        QVERIFY(again->isLive());
        QVERIFY(again->QObject::findChildren<FileLoader*>().isEmpty());
        QCOMPARE(AppHarness::current().app()->history().list(), QStringList{ScreenKeys::HOME});
        QCOMPARE(AppHarness::current().selection().chapter, 18u);
        QVERIFY(part(QStringLiteral("btnOk"))->isVisible());
    }

    void damagedUpdatedFileGivesWayToTheShippedOne() {
        Run run;
        // The stored text carries the "yes" mark but breaks off inside an open element. The mark
        // alone must therefore not be enough for the file to be accepted: the label below can only
        // be right if the chapter data came from the other copy.
        run.harness.storage().write(StorageFiles::DTA + QStringLiteral("qrnChp.xml"),
                                    "<quran><exist>yes</exist><chp>");
        QVERIFY(run.enter());
        QCOMPARE(AppHarness::shownData().qrnChp.text(QStringLiteral("exist")),
                 QStringLiteral("yes"));
        QCOMPARE(label(), QStringLiteral("فاتحه (آیات 1 تا 7)"));
    }

    void textsWithoutTheirMarkAreReadAtEveryEntry() {
        Run run;
        // Well-formed XML without an <exist> element. Its texts are used, as the title shows, but
        // the missing mark keeps it from counting as loaded, so the next entry goes back to the
        // file.
        run.harness.storage().write(StorageFiles::DTA + QStringLiteral("pge/hme/txt.xml"),
                                    "<text><ttl><fa>نو</fa><en>New</en></ttl></text>");
        QVERIFY(run.enter());
        auto title = [] {
            return home()->child<Home::Title>(QStringLiteral("ttl"))->field()->text();
        };
        QCOMPARE(title(), QStringLiteral("نو"));
        run.harness.app()->go(ScreenKeys::HOME);
        // This entry reads the file again, so it is not live at once, and still comes up.
        QVERIFY(!home()->QObject::findChildren<FileLoader*>().isEmpty());
        // Waiting is needed here, unlike in the second entry with complete data, because the
        // loader has to finish before the screen goes live.
        QTRY_VERIFY(home()->isLive());
        QCOMPARE(title(), QStringLiteral("نو"));
    }

    void tapSelectsChapter_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("severalPages");
        // Rows on both sides of the page limit: chapters 2 and 36 run over several pages and show
        // the right arrow, while 113 and 114 fit on one page and must not.
        QTest::addRow("2") << 2 << true;
        QTest::addRow("36") << 36 << true;
        QTest::addRow("113") << 113 << false;
        QTest::addRow("114") << 114 << false;
    }
    void tapSelectsChapter() {
        QFETCH(int, row);
        QFETCH(bool, severalPages);
        Run run;
        QVERIFY(run.enter());
        Node* marker = list()->marker();
        tapRow(row);
        QCOMPARE(AppHarness::current().selection().chapter, uint32_t(row));
        QCOMPARE(AppHarness::current().selection().page, 1u);
        // The rows tried all lie below chapter 1, where the marker starts at y = 5. That is what
        // makes "less than the target" a proof that it has not arrived yet.
        const qreal target = (row - 1) * ROW + 5;
        // The marker slides there; it does not jump.
        QVERIFY(marker->y() < target);
        QTRY_COMPARE(marker->y(), target);
        QVERIFY(label().startsWith(Quran::chapterName(AppHarness::shownData(), row,
                                                      AppHarness::current().settings().language) +
                                   QStringLiteral(" (آیات 1 تا ")));
        QVERIFY(!part(QStringLiteral("btnL"))->isVisible());
        // A fresh selection begins on page 1, so the left arrow is hidden in each case and only
        // the right one depends on the chapter's length.
        QCOMPARE(part(QStringLiteral("btnR"))->isVisible(), severalPages);
        QCOMPARE(AppHarness::shownScreen()->objectName(), ScreenKeys::HOME);
    }

    void everyNameStandsBesideItsNumber_data() {
        QTest::addColumn<QString>("lng");
        QTest::addRow("fa") << "fa";
        QTest::addRow("en") << "en";
    }
    void everyNameStandsBesideItsNumber() {
        QFETCH(QString, lng);
        // The first field of the settings string is the interface language, which decides the side
        // the numbers stand on and which names are shown.
        Run run(lng + QStringLiteral(",") + lng + QStringLiteral(",1,m,1"));
        QVERIFY(run.enter());
        QCoreApplication::processEvents();
        ChapterList* chapters = list();
        Node* content = chapters->list();
        const bool fa = lng == QLatin1String("fa");
        // One inner list per text block, with the rectangles in the list's coordinates, so they
        // compare directly with row positions. A block with two rectangles is a name that broke
        // onto a second line.
        const QList<QList<QRectF>> numbers = inkByBlock(chapters->numbers(), content);
        const QList<QList<QRectF>> names = inkByBlock(chapters->names(), content);
        // These size checks also guard the indexing below: if either text had too few blocks, the
        // test would stop here instead of reading past the end.
        QCOMPARE(numbers.size(), ChapterList::ROWS);
        QCOMPARE(names.size(), ChapterList::ROWS);
        const QTextDocument* nameText = chapters->names()->document();
        const QTextDocument* numberText = chapters->numbers()->document();
        QMap<QString, qreal> tagSizes;
        for (int i = 1; i <= ChapterList::ROWS; ++i) {
            // The Persian list keeps its number order in section 1, the English one in section 2.
            // Entries count from 1 but text blocks from 0, so chapter i is compared with block i -
            // 1.
            const auto [number, name] = fa ? fileEntry(AppHarness::shownData().sel1Fa, 1, i)
                                           : fileEntry(AppHarness::shownData().sel1En, 2, i);
            QCOMPARE(numberText->findBlockByNumber(i - 1).text(), number);
            QCOMPARE(nameText->findBlockByNumber(i - 1).text(), name);
            QVERIFY2(names[i - 1].size() == 1, qPrintable(name + QStringLiteral(" wraps")));
            QCOMPARE(numbers[i - 1].size(), 1);
            // Both inks sit in row i, and the name keeps clear of the number beside it.
            const QRectF nameInk = names[i - 1].first();
            const QRectF numberInk = numbers[i - 1].first();
            const qreal top = (i - 1) * ROW;
            for (const QRectF& ink : {nameInk, numberInk}) {
                QVERIFY2(ink.top() >= top && ink.bottom() <= top + ROW,
                         qPrintable(QStringLiteral("row %1 (%2): ink from %3 to %4")
                                        .arg(i)
                                        .arg(name)
                                        .arg(ink.top())
                                        .arg(ink.bottom())));
            }
            // The columns are mirrored: in Persian the name lies to the right of its number, in
            // English to the left. Either way at least 20 units must stay free between the inks.
            QVERIFY2(fa ? nameInk.left() > numberInk.right() + 20
                        : nameInk.right() < numberInk.left() - 20,
                     qPrintable(name));
            QVERIFY(nameInk.left() >= 0 && nameInk.right() <= content->size().width());
            // A juz tag keeps clear of the number and the name, inside the list.
            if (const TextField* tag = chapters->juzTag(i)) {
                // Ink is measured rather than the field's box, since a box may overlap its
                // neighbour while the drawn letters do not.
                const QRectF tagInk = inkOf(tag, content);
                QVERIFY2(!tagInk.isEmpty() && !tagInk.intersects(numberInk) &&
                             !tagInk.intersects(nameInk) && tagInk.left() >= 0 &&
                             tagInk.right() <= content->size().width(),
                         qPrintable(tag->text()));
                // Clear of the rule above its row.
                QVERIFY2(tagInk.top() >= top + 1.5, qPrintable(tag->text()));
                // Keyed by the tag's text, so the count checked below is of different texts, not
                // of rows.
                tagSizes.insert(tag->text(), tag->baseFormat().size);
            }
        }
        // Every tag is set in the one size: a tag that names two juz is not shrunk to fit.
        QVERIFY(tagSizes.size() >= 20);
        // The minimum count just checked keeps this loop from passing with nothing to compare, and
        // makes first() valid, which needs a map that is not empty.
        for (auto it = tagSizes.cbegin(); it != tagSizes.cend(); ++it)
            QVERIFY2(it.value() == tagSizes.first(),
                     qPrintable(QStringLiteral("%1 in size %2").arg(it.key()).arg(it.value())));
        // A tap on a row selects the chapter whose name it shows.
        for (int i = 2; i <= ChapterList::ROWS + 1; ++i) {
            // The order is 2, 3 and so on to the last row, then 1. Chapter 1 is already selected
            // at the start, so tapping it first would change nothing and prove nothing; taken
            // last, it is a real change.
            const int row = i > ChapterList::ROWS ? 1 : i;
            tapRow(row);
            QCOMPARE(AppHarness::current().selection().chapter, uint32_t(row));
            QVERIFY(label().startsWith(nameText->findBlockByNumber(row - 1).text() +
                                       QStringLiteral(" (")));
        }
        // Each juz tag once, however often the list was shown anew.
        int tagged = 0;
        for (int i = 1; i <= ChapterList::ROWS; ++i)
            tagged += chapters->juzTag(i) ? 1 : 0;
        // The taps above changed the selection once per row. If showing the list again added tags
        // without removing the old ones, the node would hold more children than there are tagged
        // rows.
        QCOMPARE(content->findChild<Node>(QStringLiteral("juz"))->childItems().size(), tagged);
    }

    void captionsSitWhereTheyBelong_data() {
        QTest::addColumn<QString>("lng");
        QTest::addRow("fa") << "fa";
        QTest::addRow("en") << "en";
    }
    void captionsSitWhereTheyBelong() {
        QFETCH(QString, lng);
        Run run(lng + QStringLiteral(",") + lng + QStringLiteral(",1,m,1"));
        QVERIFY(run.enter());
        // Picks the caption of the language now in use, since a button holds a layer per state. It
        // looks the language up at each call instead of fixing it when the lambda is made.
        const auto caption = [](Node* button) {
            return qobject_cast<TextField*>(
                button->stateLayer(AppHarness::current().settings().language)->toGraphicsObject());
        };
        // The language button's letters stand in the middle of its medallion.
        Node* language = part(QStringLiteral("btnLng"));
        const QPointF middle = inkOf(caption(language), language).center();
        // Manhattan length adds both offsets: ink centred at (51, 50.5) is 1.5 away and passes,
        // while (51.2, 51) is 2.2 away and fails.
        QVERIFY2((middle - QPointF(50, 50)).manhattanLength() < 2,
                 qPrintable(QStringLiteral("at %1, %2").arg(middle.x()).arg(middle.y())));
        // Every footer caption stands below its tile's round medallion, clear of the rim (the
        // circle and its pen reach 98 hundredths down the tile), all on about one line.
        Node* ok = part(QStringLiteral("btnOk"));
        const QList<std::pair<const char*, const char*>> buttons = {{"btnStn", "g120"},
                                                                    {"btnPge", "g121"},
                                                                    {"btnOk", "g122"},
                                                                    {"btnVer", "g123"},
                                                                    {"btnAbt", "g124"}};
        for (const auto& [name, tileName] : buttons) {
            Node* button = part(QLatin1String(name));
            Node* tile = part(QLatin1String(tileName));
            // The caption belongs to the button and the rim to the tile, two different nodes, so
            // both are brought to scene coordinates before they are compared.
            const qreal rim = tile->mapToScene(QPointF(0, tile->size().height() * 0.98)).y();
            const QRectF ink = inkOf(caption(button), nullptr);
            QVERIFY2(ink.top() > rim, qPrintable(QStringLiteral("%1: %2 above the rim at %3")
                                                     .arg(QLatin1String(name))
                                                     .arg(ink.top())
                                                     .arg(rim)));
            // The bottoms may differ by just under 12 scene units, because letters that reach
            // below the line in one caption need not occur in another.
            QVERIFY2(qAbs(ink.bottom() - inkOf(caption(ok), nullptr).bottom()) < 12, name);
        }
    }

    void oneDigitShapeInEachLanguage_data() {
        QTest::addColumn<QString>("lng");
        QTest::addRow("fa") << "fa";
        QTest::addRow("en") << "en";
    }
    void oneDigitShapeInEachLanguage() {
        QFETCH(QString, lng);
        Run run(lng + QStringLiteral(",") + lng + QStringLiteral(",1,m,1"));
        // Set before the about panel is opened, so the digits are read from a finished panel and
        // not from one still on its way in.
        AppHarness::current().durations().about = 0;
        QVERIFY(run.enter());
        tapRow(2);
        bool indic = false;
        // The list, the selector, then the page keypad and the about panel over them.
        QSet<QString> faces = digitFaces(home(), &indic);
        tapAndSettle(QStringLiteral("btnPge"));
        QVERIFY(keypad());
        faces += digitFaces(keypad(), &indic);
        typeOnKeypad(QStringLiteral("k"));
        tapAndSettle(QStringLiteral("btnAbt"));
        Node* about = home()->findChild<Node>(QStringLiteral("abt"));
        QVERIFY(about);
        // The credits are running text, whose numbers take the face of their words (the about
        // panel's own test compares them); their digits keep the one shape all the same.
        Node* credits = about->findChild<Node>(QStringLiteral("src"));
        QVERIFY(credits);
        faces += digitFaces(about, &indic, credits);
        // The credits are checked apart from the shared set: one face among themselves, whichever
        // it is. The same flag is passed in, so the final check for digit shape covers them too.
        QCOMPARE(digitFaces(credits, &indic).size(), 1);
        QVERIFY(!indic);
        QVERIFY2(faces.size() == 1, qPrintable(QStringList(faces.begin(), faces.end()).join(", ")));
    }

    void lastRowComesToRestInsideTheFrame_data() {
        QTest::addColumn<bool>("fling");
        QTest::addRow("fling") << true;
        QTest::addRow("drag past the end") << false;
    }
    void lastRowComesToRestInsideTheFrame() {
        QFETCH(bool, fling);
        Run run;
        QVERIFY(run.enter());
        Node* content = list()->list();
        auto* scroller = home()->child<ScrollArea>(QStringLiteral("scroller"));
        Node* body = part(QStringLiteral("bdy"));
        // Maps through the live transform, so the same call gives a new place after the list has
        // scrolled. Take care to call it again after a move instead of keeping an old result.
        const auto rowInBody = [&](int row) {
            return content->mapRectToItem(body, QRectF(0, (row - 1) * ROW, 544, ROW));
        };
        // The frame's inner rule runs 13 units inside its outline, which stands at the body's
        // top; row 1 rests inside it.
        const auto inside = [](const QRectF& row) {
            // With the frame 590 units high, a row has to lie between 13 and 577.
            return row.top() >= 13 && row.bottom() <= 590 - 13;
        };
        QVERIFY(inside(rowInBody(1)));
        // Taken while the list is at its start, to be compared with the gap under the last row
        // once the list has come to rest.
        const qreal topMargin = rowInBody(1).top() - scroller->y();
        Stage* stage = appWindow();
        // The screen's own first frames settle before the list moves.
        QTest::qWait(600);
        Repaints repaints(stage->viewport());
        if (fling) {
            // Stroke after stroke, each lifted while moving, as a thumb flings a long list.
            for (int i = 0; i < 40 && scroller->scrollOffset() < scroller->maxOffset(); ++i) {
                // Each stroke covers 400 units in 8 moves with 8 ms between them, so the finger is
                // still moving when it lifts. The loop stops at 40 strokes, so a list that never
                // reaches its end fails the test instead of hanging it.
                flingUp(content, 400, 8, 8);
                QTRY_VERIFY_WITH_TIMEOUT(!scroller->isMoving(), 10000);
            }
        } else {
            // Starting 100 units before the end, ten moves of 30 make 300, so the finger pulls
            // about 200 units further than the list has to give.
            scroller->scrollTo(scroller->maxOffset() - 100);
            QGraphicsScene* scene = content->scene();
            QPointF at = body->mapToScene(QPointF(300, 450));
            sendMouse(scene, QEvent::GraphicsSceneMousePress, at);
            for (int i = 0; i < 10; ++i) {
                at.ry() -= 30 * content->sceneTransform().m22();
                sendMouse(scene, QEvent::GraphicsSceneMouseMove, at);
            }
            // Held still past the end, then lifted: the list springs back.
            QTest::qWait(150);
            sendMouse(scene, QEvent::GraphicsSceneMouseRelease, at);
            QTRY_VERIFY_WITH_TIMEOUT(!scroller->isMoving(), 10000);
        }
        QCOMPARE(scroller->scrollOffset(), scroller->maxOffset());
        const QRectF last = rowInBody(ChapterList::ROWS);
        QVERIFY2(
            inside(last),
            qPrintable(
                QStringLiteral("row 114 rests from %1 to %2").arg(last.top()).arg(last.bottom())));
        // As far from the bottom as row 1 from the top.
        QCOMPARE(scroller->y() + scroller->size().height() - last.bottom(), topMargin);
        // Neither the strokes nor the long drag may count as a tap on the row under the finger.
        QCOMPARE(AppHarness::current().selection().chapter, 1u);
        // While the list moves, each frame repaints the list's box and nothing beyond it: a
        // juz tag or the marker just outside the box must not widen a frame to the window.
        const QRect box = stage->mapFromScene(scroller->sceneBoundingRect())
                              .boundingRect()
                              .adjusted(-3, -3, 3, 3);
        int frames = 0;
        for (const QRect& rect : std::as_const(repaints.rects)) {
            // Frames that do not touch the list at all belong to other items and say nothing about
            // how the list repaints. The box was widened by 3 pixels on each side, so rounding and
            // soft edges do not fail a correct frame.
            if (!rect.intersects(box))
                continue;
            ++frames;
            QVERIFY2(box.contains(rect),
                     qPrintable(QStringLiteral("frame %1 repaints %2 for the box %3")
                                    .arg(frames)
                                    .arg(rectText(rect), rectText(box))));
        }
        // Without a minimum, a run in which nothing was recorded would pass, since the loop would
        // have had nothing to reject.
        QVERIFY(frames > 5);
    }

    // The list draws a row's juz tag and the marker only while they are in its box: once
    // scrolled back into view, each shows on the window again.
    void juzTagsAndMarkerShowWhenScrolledBack_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QList<int>>("rows"); // rows brought to the top, one after another
        // Going down first pushes the marker and the early tags out of the box; the final 1 brings
        // them back, which is the case being checked.
        QTest::addRow("fa, down and back") << "fa" << QList<int>{40, 17, 1};
        QTest::addRow("en, far down and back") << "en" << QList<int>{64, 1};
    }
    void juzTagsAndMarkerShowWhenScrolledBack() {
        QFETCH(QString, lng);
        QFETCH(QList<int>, rows);
        Run run(lng + QStringLiteral(",ar,1,m,1"));
        QVERIFY(run.enter());
        auto* scroller = home()->child<ScrollArea>(QStringLiteral("scroller"));
        Stage* stage = appWindow();
        for (const int row : rows) {
            // Puts the row at the top of the box: row 40 asks for an offset of 39 * ROW. The limit
            // keeps a row near the end from asking for more than the list can scroll.
            scroller->scrollTo(qMin(scroller->maxOffset(), qreal((row - 1) * ROW)));
            QTest::qWait(100);
            const QImage shown = shownPixels(stage->window());
            const QRectF box = scroller->sceneBoundingRect();
            int seen = 0;
            for (int chapter = 1; chapter <= ChapterList::ROWS; ++chapter) {
                const TextField* tag = list()->juzTag(chapter);
                // Tags cut by the edge of the box are passed over, since part of their ink is
                // rightly missing from the picture.
                if (!tag || !box.contains(tag->sceneBoundingRect()))
                    continue;
                ++seen;
                QVERIFY2(inkIn(shown, shownRect(tag, stage)) > 20,
                         qPrintable(QStringLiteral("row %1: %2").arg(chapter).arg(tag->text())));
            }
            // Makes sure at least one tag was really looked at; otherwise an empty stretch of list
            // would count as a success.
            QVERIFY2(seen > 0, qPrintable(QStringLiteral("no tag near row %1").arg(row)));
            // The marker stands on the selected chapter, which stays 1 here because nothing is
            // tapped, so it is in view only when row 1 is.
            if (row == 1) {
                const Node* marker = list()->marker();
                QVERIFY(box.contains(marker->sceneBoundingRect()));
                QVERIFY(inkIn(shown, shownRect(marker, stage)) > 100);
            }
        }
    }

    void tapOnTheSelectedChapterChangesNothing() {
        Run run;
        QVERIFY(run.enter());
        tapRow(2);
        // Moves to page 2 so a repeated tap has something to spoil: selecting another chapter
        // resets the page to 1, and the second tap on row 2 must not do so.
        tapAndSettle(QStringLiteral("btnR"));
        QCOMPARE(AppHarness::current().selection().page, 2u);
        tapRow(2);
        QTest::qWait(50);
        QCOMPARE(AppHarness::current().selection().chapter, 2u);
        QCOMPARE(AppHarness::current().selection().page, 2u);
    }

    void pressAndReleaseApart_data() {
        QTest::addColumn<qreal>("dy");
        QTest::addColumn<bool>("taps");
        // The limit for a tap lies above 2 and at or below 3 units. The negative row shows that
        // the distance counts in both directions.
        QTest::addRow("2 units is a tap") << 2.0 << true;
        QTest::addRow("3 units is not") << 3.0 << false;
        QTest::addRow("3 units up is not") << -3.0 << false;
    }
    void pressAndReleaseApart() {
        QFETCH(qreal, dy);
        QFETCH(bool, taps);
        Run run;
        QVERIFY(run.enter());
        tapRow(5, dy);
        QCOMPARE(AppHarness::current().selection().chapter, taps ? 5u : 1u);
    }

    void dragScrollsTheListWithoutSelecting() {
        Run run;
        QVERIFY(run.enter());
        Node* content = list()->list();
        QGraphicsScene* scene = content->scene();
        auto* scroller = home()->child<ScrollArea>(QStringLiteral("scroller"));
        const qreal before = content->y();
        // Presses 35 units into row 5, so a drag wrongly taken for a tap would select chapter 5
        // and show up in the checks that chapter 1 is still selected.
        QPointF at = content->mapToScene(QPointF(272, 4 * ROW + 35));
        sendMouse(scene, QEvent::GraphicsSceneMousePress, at);
        // A quick flick: the moves come back to back, however busy the machine is.
        for (int i = 0; i < 10; ++i) {
            at.ry() -= 30;
            sendMouse(scene, QEvent::GraphicsSceneMouseMove, at);
        }
        sendMouse(scene, QEvent::GraphicsSceneMouseRelease, at);
        const qreal released = content->y();
        // Ten moves of 30 make 300 scene units. The list moves in its own units, so only 200 of
        // them are asked for.
        QVERIFY(released < before - 200);
        QCOMPARE(AppHarness::current().selection().chapter, 1u);
        // Momentum carries it on past where the finger left it, and never past the last row.
        QVERIFY(scroller->isMoving());
        QTRY_VERIFY_WITH_TIMEOUT(!scroller->isMoving(), 10000);
        QVERIFY2(
            content->y() < released - 2 * ROW,
            qPrintable(
                QStringLiteral("released at %1, rests at %2").arg(released).arg(content->y())));
        QVERIFY(scroller->scrollOffset() <= scroller->maxOffset());
        // The left side is where the last row ends. It may come to rest at most one row height
        // above the 590 mark, so the list cannot run off and leave the frame empty.
        QVERIFY(content->y() + ChapterList::ROWS * ROW >= 590 - ROW);
        QCOMPARE(AppHarness::current().selection().chapter, 1u);
    }

    void selectorStepsThroughChapterTwoAndBack() {
        Run run;
        QVERIFY(run.enter());
        tapRow(2);
        Node* left = part(QStringLiteral("btnL"));
        Node* right = part(QStringLiteral("btnR"));
        // Chapter 2 has 48 pages, so 47 steps lead from page 1 to the last. Before each step the
        // right arrow must still be there, and after it the left one must have appeared.
        for (uint32_t page = 1; page < 48; ++page) {
            QVERIFY(right->isVisible());
            tapAndWait(right);
            QCOMPARE(AppHarness::current().selection().page, page + 1);
            QVERIFY(left->isVisible());
        }
        QVERIFY(!right->isVisible());
        QCOMPARE(label(), QStringLiteral("بقره (آیات 283 تا 286)"));
        // The hidden arrow takes nothing.
        tapAndSettle(QStringLiteral("btnR"), false);
        QCOMPARE(AppHarness::current().selection().page, 48u);
        // Walks back the same 47 steps and ends on page 1, where the arrows have changed roles:
        // left hidden, right shown.
        for (uint32_t page = 48; page > 1; --page) {
            tapAndWait(left);
            QCOMPARE(AppHarness::current().selection().page, page - 1);
            QVERIFY(right->isVisible());
        }
        QVERIFY(!left->isVisible());
        QCOMPARE(label(), QStringLiteral("بقره (آیات 1 تا 5)"));
        QCOMPARE(AppHarness::current().selection().chapter, 2u);
    }

    void labelSizeFollowsItsLength_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("size");
        // The limit is 22 characters in both languages, counting spaces and brackets: up to 22
        // gives 35 in Persian and 30 in English, more gives 30 and 25. "Al-Baqara ( 17 to 24 )"
        // has exactly 22, "Aal-i-Imraan ( 1 to 9 )" has 23.
        QTest::addRow("fa short") << "fa" << 1 << 0 << "فاتحه (آیات 1 تا 7)" << 35.0;
        QTest::addRow("fa exactly 22") << "fa" << 3 << 0 << "آل عمران (آیات 1 تا 9)" << 35.0;
        QTest::addRow("fa long") << "fa" << 3 << 1 << "آل عمران (آیات 10 تا 15)" << 30.0;
        QTest::addRow("en exactly 22") << "en" << 2 << 2 << "Al-Baqara ( 17 to 24 )" << 30.0;
        QTest::addRow("en 23") << "en" << 3 << 0 << "Aal-i-Imraan ( 1 to 9 )" << 25.0;
    }
    void labelSizeFollowsItsLength() {
        QFETCH(QString, lng);
        QFETCH(int, row);
        QFETCH(int, steps);
        QFETCH(QString, text);
        QFETCH(qreal, size);
        Run run(lng + QStringLiteral(",") + lng + QStringLiteral(",1,m,1"));
        QVERIFY(run.enter());
        if (row != 1)
            tapRow(row);
        // Each step turns one page: two steps in chapter 2 lead to page 3, whose verses are 17 to
        // 24.
        for (int i = 0; i < steps; ++i)
            tapAndSettle(QStringLiteral("btnR"));
        QCOMPARE(label(), text);
        const TextField* field = home()->child<Home::LabelButton>(QStringLiteral("txtMc"))->field();
        QCOMPARE(field->baseFormat().size, size);
    }

    void languageSwitchesBothWays() {
        Run run(QStringLiteral("fa,ar,1,m,1"));
        QVERIFY(run.enter());
        tapRow(36);
        tapAndSettle(QStringLiteral("btnLng"));
        QCOMPARE(AppHarness::current().settings().language, QStringLiteral("en"));
        // The switch sets both languages together. The run began with "ar" in its settings, yet
        // after switching there and back the text language is "fa", so the earlier choice is not
        // restored.
        QCOMPARE(AppHarness::current().settings().textLanguage, QStringLiteral("en"));
        QCOMPARE(home()->child<Home::Title>(QStringLiteral("ttl"))->field()->text(),
                 QStringLiteral("Mirvale"));
        QCOMPARE(label(), QStringLiteral("Yaseen ( 1 to 12 )"));
        for (const char* name : {"btnLng", "btnOk", "btnVer", "btnPge", "btnStn", "btnAbt"})
            QCOMPARE(part(QLatin1String(name))->state(), QStringLiteral("en"));
        // Names on the left, numbers on the right, and the selected row brought into view.
        QCOMPARE(list()->names()->x(), 60.0);
        QCOMPARE(list()->numbers()->x(), 424.0);
        QVERIFY(list()->names()->text().startsWith(QStringLiteral("Al-Faatiha\nAl-Baqara\n")));
        QVERIFY(list()->numbers()->text().startsWith(QStringLiteral("1\n2\n3\n")));
        // Showing the other language keeps chapter 36 selected and places its row as at start-up,
        // at 30 - (35 * ROW + 5).
        QCOMPARE(list()->list()->y(), 30.0 - (35 * ROW + 5));
        QCOMPARE(AppHarness::current().selection().chapter, 36u);
        // Nothing is written until the app is suspended.
        QCOMPARE(run.harness.storage().read(StorageFiles::STN).left(2), QByteArray("fa"));

        tapAndSettle(QStringLiteral("btnLng"));
        QCOMPARE(AppHarness::current().settings().language, QStringLiteral("fa"));
        QCOMPARE(AppHarness::current().settings().textLanguage, QStringLiteral("fa"));
        QCOMPARE(list()->names()->x(), 250.0);
        QCOMPARE(list()->numbers()->x(), 32.0);
        QVERIFY(list()->names()->text().startsWith(QStringLiteral("فاتحه\nبقره\n")));
        QCOMPARE(part(QStringLiteral("btnVer"))->state(), QStringLiteral("fa"));
        QVERIFY(label().startsWith(QStringLiteral("یس (آیات 1 تا ")));
    }

    void okOpensTheReadingScreen() {
        Run run;
        QVERIFY(run.enter());
        tapRow(4);
        AppHarness::tap(part(QStringLiteral("btnOk")));
        QCOMPARE(part(QStringLiteral("btnMsk"))->state(), QStringLiteral("none"));
        QVERIFY(run.harness.waitForScreen(ScreenKeys::READING));
        // The reading screen is added behind HOME rather than replacing it, and the selection made
        // here is what it finds, page 1 included.
        QCOMPARE(AppHarness::current().app()->history().list(),
                 (QStringList{ScreenKeys::HOME, ScreenKeys::READING}));
        QCOMPARE(AppHarness::current().selection().chapter, 4u);
        QCOMPARE(AppHarness::current().selection().page, 1u);
    }

    void pressedLookWhileHeld_data() {
        QTest::addColumn<QString>("button");
        QTest::addRow("btnOk") << "btnOk";
        QTest::addRow("btnVer") << "btnVer";
        QTest::addRow("txtMc") << "txtMc";
        QTest::addRow("btnLng") << "btnLng";
    }
    void pressedLookWhileHeld() {
        QFETCH(QString, button);
        Run run;
        QVERIFY(run.enter());
        Node* mask = part(QStringLiteral("btnMsk"));
        AppHarness::press(part(button));
        // The pressed look is drawn by one shared layer whose state is the name of the button held
        // down, so a pressable button needs a state there under its own name, and "none" means
        // nothing is held.
        QCOMPARE(mask->state(), button);
        // The layer over everything never takes the press itself.
        QCOMPARE(mask->acceptedMouseButtons(), Qt::NoButton);
        AppHarness::release(part(button));
        QCOMPARE(mask->state(), QStringLiteral("none"));
    }
};

// Supplies main(), creates the application object and runs the slots. The class is declared in a
// .cpp file, so the moc output has to be included after it; without that the program would not
// link.
QTEST_MAIN(TstHome)
#include "tst_home.moc"
