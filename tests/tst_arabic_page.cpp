// The Arabic page as the reading screen sets it, walked over every chapter page at every size:
// lines that keep clear of each other, verse-end ornaments and pause signs on the line of the
// word before them, a centred basmala, and ink that stays inside the text's bounds.
#include "AppHarness.h"
#include "ReadingRun.h"

#include "interface/reading/Body.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/ReadingScreen.h"
#include "platform/FontRegistry.h"
#include "platform/PageText.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include "services/DataSet.h"
#include "services/Fonts.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Settings.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QtTest>

using Reading::ReadingScreen;

namespace {

// Lines are drawn at this many pixels per design unit: coarse, but finer than any stroke.
constexpr qreal RESOLUTION = 1;
const QChar VERSE_END(0x06DD);

bool isPauseSign(QChar c) {
    return c.unicode() >= 0x06D6 && c.unicode() <= 0x06DC;
}

// One line drawn alone, as a coverage mask over a rectangle of the text's units.
struct Mask {
    QRectF area;
    QImage image;

    bool inked(int x, int y) const {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               image.constScanLine(y)[x] > 127;
    }
    QPoint pixel(QPointF p) const { return ((p - area.topLeft()) * RESOLUTION).toPoint(); }
};

Mask drawLine(const PageText* text, int index) {
    Mask mask;
    // Room around the line's reported ink, to see any pixel drawn beyond it.
    mask.area = text->lineInk(index).adjusted(-4, -4, 4, 4);
    mask.image = QImage((mask.area.size() * RESOLUTION).toSize(), QImage::Format_Alpha8);
    mask.image.fill(0);
    QPainter painter(&mask.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(RESOLUTION, RESOLUTION);
    painter.translate(-mask.area.topLeft());
    text->paintLine(&painter, index);
    return mask;
}

// Pixels inked by both lines when the lower one is moved down by `drop` units.
int sharedInk(const Mask& upper, const Mask& lower, qreal drop) {
    const QRectF lowerArea = lower.area.translated(0, drop);
    const QRectF both = upper.area & lowerArea;
    if (both.isEmpty())
        return 0;
    const QPoint a = upper.pixel(both.topLeft());
    const QPoint b = upper.pixel(both.bottomRight());
    const QPoint offset = upper.pixel(lowerArea.topLeft());
    int shared = 0;
    for (int y = a.y(); y <= b.y(); ++y) {
        for (int x = a.x(); x <= b.x(); ++x) {
            if (upper.inked(x, y) && lower.inked(x - offset.x(), y - offset.y()))
                ++shared;
        }
    }
    return shared;
}

// Pixels of a line's mask inked outside its reported ink box (the mask's frame around it).
int inkOutside(const Mask& mask, const QRectF& ink) {
    const QPoint a = mask.pixel(ink.topLeft());
    const QPoint b = mask.pixel(ink.bottomRight());
    int outside = 0;
    for (int y = 0; y < mask.image.height(); ++y) {
        const bool within = y >= a.y() && y <= b.y();
        for (int x = 0; x < mask.image.width(); ++x) {
            if (within && x == a.x())
                x = b.x() + 1;
            outside += mask.inked(x, y);
        }
    }
    return outside;
}

// The top of the first row a mask touches with any ink, however faint, in the text's units.
qreal inkTop(const Mask& mask) {
    for (int y = 0; y < mask.image.height(); ++y) {
        for (int x = 0; x < mask.image.width(); ++x) {
            if (mask.image.constScanLine(y)[x] > 0)
                return mask.area.top() + y / RESOLUTION;
        }
    }
    return mask.area.bottom();
}

// Where glyphs are inked, from their outlines' boxes.
QRectF inkOf(const QList<QGlyphRun>& runs) {
    QRectF ink;
    for (const QGlyphRun& run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            const QRectF box = run.rawFont().boundingRect(glyphs.at(g));
            if (!box.isEmpty())
                ink |= box.translated(positions.at(g));
        }
    }
    return ink;
}

// The line of the text that holds a paragraph's character.
int lineOf(const PageText* text, int paragraph, int position) {
    for (int i = 0; i < text->lineCount(); ++i) {
        const PageText::LineSpan span = text->lineSpan(i);
        if (span.paragraph == paragraph && position >= span.start &&
            position < span.start + span.length)
            return i;
    }
    return -1;
}

// The regions a widget paints.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget)
        : m_widget(widget) {
        widget->installEventFilter(this);
    }
    ~PaintRecorder() override {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion region;

private:
    QPointer<QWidget> m_widget;
};

struct Totals {
    int pages = 0;
    int lines = 0;
    int shared = 0;       // pixels inked by two neighbouring lines as set
    int sharedAtFace = 0; // the same lines at the face's own line spacing
    int ornaments = 0;
    int pauseSigns = 0;
    int headings = 0;
    qreal firstLineRoom = 1e9; // least room shown above a page's first ink
};

} // namespace

class TstArabicPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyChapterPage_data();
    void everyChapterPage();
    void lettersAreNotChanged();
    void switchingLanguageLeavesNoMarks_data();
    void switchingLanguageLeavesNoMarks();

private:
    // Checks one laid-out page; the first fault found, or empty.
    QString checkPage(const PageText* text, qreal faceSpacing, Totals& totals) const;
    void show(uint32_t chapter, uint32_t page);
    PageText* field() const;

    std::unique_ptr<ReadingRun> m_run;
    ReadingScreen* m_screen = nullptr;
};

void TstArabicPage::initTestCase() {
    m_run = std::make_unique<ReadingRun>();
    QVERIFY(m_run->started());
    m_screen = m_run->enter(1, 1);
    QVERIFY(m_screen);
}

void TstArabicPage::cleanupTestCase() {
    m_run.reset();
}

void TstArabicPage::show(uint32_t chapter, uint32_t page) {
    AppHarness::current().selection().chapter = chapter;
    AppHarness::current().selection().page = page;
    m_screen->child<Reading::Body>(QStringLiteral("bdy"))->update();
}

PageText* TstArabicPage::field() const {
    return m_screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"))->field();
}

QString TstArabicPage::checkPage(const PageText* text, qreal faceSpacing, Totals& totals) const {
    const TextFormat& format = text->baseFormat();
    const QRectF bounds = text->boundingRect();
    const int lines = text->lineCount();
    std::vector<Mask> masks;
    masks.reserve(static_cast<size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        masks.push_back(drawLine(text, i));
        const Mask& mask = masks.back();
        // What a line draws lies inside its reported ink and the text's bounds.
        if (int outside = inkOutside(mask, text->lineInk(i)))
            return QStringLiteral("line %1 inks %2 pixels beyond its ink box").arg(i).arg(outside);
        if (!text->lineInk(i).isNull() && !bounds.contains(text->lineInk(i)))
            return QStringLiteral("line %1 inks outside the text's bounds").arg(i);
    }
    totals.lines += lines;
    // The board's top edge leaves room for the first line's raised marks.
    if (lines > 0 && text->lineInk(0).top() < -Reading::PageTextBlock::TOP)
        return QStringLiteral("the first line's marks reach above the board");
    // And the board shows them whole: the scroll area, scrolled to the page's top, clips
    // nothing the first line inks.
    if (lines > 0) {
        auto* area = m_screen->child<ScrollArea>(QStringLiteral("scroller"));
        const QRectF shown =
            text->mapRectFromScene(area->mapRectToScene(area->shape().boundingRect()));
        const qreal room = inkTop(masks.front()) - shown.top();
        totals.firstLineRoom = qMin(totals.firstLineRoom, room);
        if (room < 0)
            return QStringLiteral("the first line's marks are cut %1 units below their top")
                .arg(-room);
    }

    // Neighbouring lines share no more ink than the face's own line spacing would give them.
    for (int i = 0; i + 1 < lines; ++i) {
        const QTextLine upper =
            text->paragraph(text->lineSpan(i).paragraph)->lineAt(text->lineSpan(i).line);
        const QTextLine lower =
            text->paragraph(text->lineSpan(i + 1).paragraph)->lineAt(text->lineSpan(i + 1).line);
        const qreal pitch = (lower.y() + lower.ascent()) - (upper.y() + upper.ascent());
        const int shared = sharedInk(masks[size_t(i)], masks[size_t(i + 1)], 0);
        const int atFace = sharedInk(masks[size_t(i)], masks[size_t(i + 1)], faceSpacing - pitch);
        totals.shared += shared;
        totals.sharedAtFace += atFace;
        if (shared > atFace)
            return QStringLiteral(
                       "lines %1 and %2 share %3 inked pixels (%4 at the face's spacing)")
                .arg(i)
                .arg(i + 1)
                .arg(shared)
                .arg(atFace);
    }

    for (int p = 0; p < text->paragraphCount(); ++p) {
        const QString para = text->text().split(QLatin1Char('\n')).at(p);
        // The basmala's line stands centred in the measure.
        if (text->isHeading(p)) {
            ++totals.headings;
            const int i = lineOf(text, p, 0);
            const QRectF ink = inkOf(text->glyphsAsPainted(p, 0, int(para.size())));
            const qreal start = format.margin + format.indent;
            const qreal end = text->width() - start;
            if (qAbs((ink.left() - start) - (end - ink.right())) > 2)
                return QStringLiteral("heading line %1 is not centred: ink from %2 to %3")
                    .arg(i)
                    .arg(ink.left())
                    .arg(ink.right());
        }
        for (int k = 1; k < para.size(); ++k) {
            const QChar c = para.at(k);
            const bool ornament = c == VERSE_END;
            const bool pause = isPauseSign(c) && para.at(k - 1) == QLatin1Char(' ');
            if (!ornament && !pause)
                continue;
            // The word before the sign: back over the space to the previous one.
            int wordEnd = k - 1;
            int wordStart = wordEnd;
            while (wordStart > 0 && para.at(wordStart - 1) != QLatin1Char(' '))
                --wordStart;
            const int line = lineOf(text, p, k);
            if (line < 0 || line != lineOf(text, p, wordEnd - 1))
                return QStringLiteral("%1 at %2 of paragraph %3 is on line %4, its word on %5")
                    .arg(ornament ? QStringLiteral("ornament") : QStringLiteral("pause sign"))
                    .arg(k)
                    .arg(p)
                    .arg(line)
                    .arg(lineOf(text, p, wordEnd - 1));
            const PageText::LineSpan span = text->lineSpan(line);
            if (para.mid(span.start, k - span.start).trimmed().isEmpty())
                return QStringLiteral("line %1 starts with a sign").arg(line);
            const QRectF word = inkOf(text->glyphsAsPainted(p, wordStart, wordEnd - wordStart));
            const QRectF sign = inkOf(text->glyphsAsPainted(p, k, 1));
            // Right to left: what follows the word is drawn on its left.
            if (ornament) {
                ++totals.ornaments;
                if (sign.right() > word.left() + 1)
                    return QStringLiteral("ornament at %1 of paragraph %2 is not after its word")
                        .arg(k)
                        .arg(p);
                continue;
            }
            ++totals.pauseSigns;
            const QTextLine own = text->paragraph(p)->lineAt(span.line);
            const qreal baseline = own.y() + own.ascent() - format.shift;
            // Above the word's letters, at the word's end, and below the line above.
            const bool above = sign.bottom() < baseline - 0.5 * format.size &&
                               sign.top() > baseline - format.lineHeight;
            const bool atEnd = sign.center().x() > word.left() - 0.5 * format.size &&
                               sign.center().x() < word.center().x();
            if (!above || !atEnd)
                return QStringLiteral("pause sign at %1 of paragraph %2 drawn at (%3, %4), "
                                      "its word from %5 to %6, baseline %7")
                    .arg(k)
                    .arg(p)
                    .arg(sign.center().x())
                    .arg(sign.center().y())
                    .arg(word.left())
                    .arg(word.right())
                    .arg(baseline);
        }
    }
    ++totals.pages;
    return {};
}

void TstArabicPage::everyChapterPage_data() {
    QTest::addColumn<QString>("size");
    QTest::newRow("s") << "s";
    QTest::newRow("m") << "m";
    QTest::newRow("l") << "l";
}

void TstArabicPage::everyChapterPage() {
    QFETCH(QString, size);
    AppHarness::current().settings().textSize = size;
    const unsigned pixels = Fonts::getSiz(size, QStringLiteral("ar"));
    const qreal faceSpacing = QFontMetricsF(FontRegistry::font(Fonts::NASKH, pixels)).lineSpacing();
    Totals totals;
    int expectedOrnaments = 0;
    int expectedPauses = 0;
    for (int chapter = 1; chapter <= 114; ++chapter) {
        for (int page = 1; page <= QuranPages::chapterPages(AppHarness::shownData(), chapter);
             ++page) {
            show(uint32_t(chapter), uint32_t(page));
            PageText* text = field();
            text->finishLayout();
            const QString page_ =
                QuranPages::pageTextArabic(AppHarness::shownData(), chapter, page);
            QCOMPARE(text->text(), page_ + QStringLiteral(" \n"));
            expectedOrnaments += int(page_.count(VERSE_END));
            for (int k = 1; k < page_.size(); ++k)
                expectedPauses += isPauseSign(page_.at(k)) && page_.at(k - 1) == QLatin1Char(' ');
            // A chapter's first page opens with the basmala on its own line, but for the
            // first chapter, whose first verse it is, and the ninth, which has none.
            const bool basmala = page == 1 && chapter != 1 && chapter != 9;
            QCOMPARE(text->isHeading(0), basmala);
            const QString fault = checkPage(text, faceSpacing, totals);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("chapter %1 page %2, size %3: %4")
                                                     .arg(chapter)
                                                     .arg(page)
                                                     .arg(size, fault)));
        }
    }
    qInfo("size %s: %d pages, %d lines, %d pixels inked by two lines (%d at the face's own "
          "spacing), %d ornaments, %d pause signs, %d headings, at least %.1f shown above the "
          "first line's ink",
          qPrintable(size), totals.pages, totals.lines, totals.shared, totals.sharedAtFace,
          totals.ornaments, totals.pauseSigns, totals.headings, totals.firstLineRoom);
    QCOMPARE(totals.pages, 662);
    QCOMPARE(totals.ornaments, expectedOrnaments);
    QCOMPARE(totals.ornaments, 6236);
    QCOMPARE(totals.pauseSigns, expectedPauses);
    QVERIFY(totals.pauseSigns >= 4363);
    QCOMPARE(totals.headings, 112);
}

void TstArabicPage::lettersAreNotChanged() {
    // The signs are kept with their words by the layout alone: what the page holds, what the
    // share button takes and what the clipboard gets are the text as the data file writes it.
    AppHarness::current().settings().textSize = QStringLiteral("m");
    show(2, 1);
    const QString page = QuranPages::pageTextArabic(AppHarness::shownData(), 2, 1);
    QVERIFY(page.contains(QStringLiteral(" ۛ ")));
    QCOMPARE(m_screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"))->text(),
             page + QStringLiteral(" \n"));
    QVERIFY(!field()->text().contains(QChar(QChar::Nbsp)));
}

void TstArabicPage::switchingLanguageLeavesNoMarks_data() {
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("marksAbove");
    QTest::newRow("2:38") << 2 << 38 << false;
    // Pause signs on the first line, which stand above the text's box.
    QTest::newRow("2:6") << 2 << 6 << true;
    QTest::newRow("2:34") << 2 << 34 << true;
}

void TstArabicPage::switchingLanguageLeavesNoMarks() {
    // When the Persian page replaces the Arabic one, the window paints again every pixel that
    // the Arabic page inked, also the raised marks of its first line above the text's box.
    QFETCH(int, chapter);
    QFETCH(int, page);
    QFETCH(bool, marksAbove);
    AppHarness::current().settings().textSize = QStringLiteral("l");
    show(uint32_t(chapter), uint32_t(page));
    PageText* text = field();
    Stage* stage = m_run->app().stage();
    const QRectF inked = text->mapRectToScene(text->lineInk(0));
    QCOMPARE(inked.top() < text->mapRectToScene(QRectF(QPointF(), text->size())).top(), marksAbove);
    auto* area = m_screen->child<ScrollArea>(QStringLiteral("scroller"));
    const QRect seen =
        stage->mapFromScene(inked & area->mapRectToScene(area->boundingRect())).boundingRect() &
        stage->viewport()->rect();
    QVERIFY(!seen.isEmpty());

    PaintRecorder painted(stage->viewport());
    stage->viewport()->update();
    QTRY_VERIFY(!painted.region.isEmpty());
    painted.region = QRegion();
    QVERIFY(m_run->tapPart(QStringLiteral("btnLn1")));
    QTRY_COMPARE(AppHarness::current().settings().textLanguage, QStringLiteral("fa"));
    QTRY_VERIFY2(painted.region.intersected(seen) == QRegion(seen),
                 "every pixel the Arabic page inked is painted again");
    // And back to the Arabic text.
    QVERIFY(m_run->tapPart(QStringLiteral("btnLn1")));
    QTRY_COMPARE(AppHarness::current().settings().textLanguage, QStringLiteral("ar"));
}

QTEST_MAIN(TstArabicPage)
#include "tst_arabic_page.moc"
