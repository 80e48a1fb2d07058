/*
 * Checks how Fonts::setFont styles a TextField, from the arguments through the field's text
 * document to painted pixels. Most cases build a field, set text and font in either order, and
 * read the formats back from the document or its layout; where formats prove too little, the field
 * is drawn and its pixels are examined. The rest cover the lookups behind the styling, such as
 * sizes and colours, and the opening of links by a click. Fields handed to a scene for good are
 * created on the heap, as the scene deletes them; a field on the stack has to be taken out of the
 * scene again.
 */
#include "DesktopUrls.h"
#include "platform/FontRegistry.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/Fonts.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// Looks at the first paragraph alone, which is enough where setFont formats all of them alike;
// alignment() walks through every block instead.
QTextBlockFormat firstBlock(const TextField& f) {
    return f.document()->firstBlock().blockFormat();
}

QTextCharFormat firstChars(const TextField& f) {
    QTextCursor c(f.document());
    // A cursor reports the format of the character before it, so position 1 stands for the first
    // character. The field must hold at least one.
    c.setPosition(1);
    return c.charFormat();
}

// Rows of ink of a field drawn alone on white: top and bottom of what the text covers.
QPair<int, int> inkRows(TextField& field) {
    QGraphicsScene scene;
    scene.addItem(&field);
    const QSizeF box = field.box();
    // The picture is 120 rows taller than the field, and the scene is drawn from 60 above it. Ink
    // moved by a baseline shift stays in the picture as long as it moves less than 60. The
    // returned rows are picture rows, 60 more than the field's own, which cancels out when two
    // results are subtracted.
    QImage img(box.toSize() + QSize(0, 120), QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read. Source and target
        // rectangles have the same size, so one scene unit is one pixel.
        QPainter p(&img);
        scene.render(&p, QRectF(0, 0, img.width(), img.height()),
                     QRectF(0, -60, img.width(), img.height()));
    }
    // The scene would delete the field with itself, but the field belongs to the caller, here on
    // the stack.
    scene.removeItem(&field);
    // Both stay -1 if no row has ink, so a caller has to check for that before using the numbers.
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Darker than middle grey counts as ink, which leaves out the faint edges of smoothed
            // glyphs. One such pixel settles the row.
            if (qGray(img.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

} // namespace

class TstTextStyle : public QObject {
    Q_OBJECT
private slots:
    // A tall column painted from its laid-out glyphs, only the rows in view, shows the pixels
    // the text document's own painting shows: faces, alignment, line height, direction, and the
    // colours of a text with more than one.
    void rowsInViewLookAsTheDocumentPaintsThem_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("html");
        QTest::addColumn<bool>("replaced"); // painted once with other words first
        const QStringList persian{QStringLiteral("فاتحه"), QStringLiteral("بقره"),
                                  QStringLiteral("آل عمران"), QStringLiteral("نساء")};
        const QStringList english{QStringLiteral("Al-Faatiha"), QStringLiteral("Al-Baqara"),
                                  QStringLiteral("Aal-i-Imraan"), QStringLiteral("An-Nisaa")};
        // Columns after the lines are html and replaced; no row sets both.
        QTest::addRow("Persian names") << "fa" << Fonts::TITR << "R" << persian << false << false;
        QTest::addRow("Persian names after English ones")
            << "fa" << Fonts::TITR << "R" << persian << false << true;
        QTest::addRow("numbers") << "fa" << Fonts::TITR << "C"
                                 << QStringList{"1", "22", "333", "114"} << false << false;
        QTest::addRow("English names")
            << "en" << Fonts::FRANKLIN << "L" << english << false << false;
        // Colours inside a line need markup. They make sure that painting from glyphs keeps each
        // run's own colour instead of using one for the whole row.
        QTest::addRow("two colours")
            << "en" << Fonts::FRANKLIN << "L"
            << QStringList{"Al-<span style=\"color:#a01010\">Faatiha</span>",
                           "<span style=\"color:#1040a0\">Al</span>-Baqara"}
            << true << false;
    }
    void rowsInViewLookAsTheDocumentPaintsThem() {
        QFETCH(QString, language);
        QFETCH(QString, family);
        QFETCH(QString, alignment);
        QFETCH(QStringList, lines);
        QFETCH(bool, html);
        QFETCH(bool, replaced);
        // 60 rows of 70 make a column 4200 high, of which the view shows 500.
        constexpr int ROWS = 60;
        constexpr int LINE = 70;
        QStringList text;
        for (int i = 0; i < ROWS; ++i)
            text << lines.at(i % lines.size());
        // The column seen through a window onto its middle, the window's top between two rows.
        const auto shown = [&](bool rowsInView) {
            // From addItem() on the field belongs to the scene below, which deletes it when the
            // lambda returns.
            auto* field = new TextField({300, ROWS * LINE});
            field->setMultiline(false);
            // The font comes before the text, so the text set afterwards has to take over the base
            // format; formatKeptForNewText() checks that on its own.
            Fonts::setFont(language, field, family, 40, 0, Colours::Siah_M, alignment, LINE, true);
            if (html)
                field->setHtml(text.join(QStringLiteral("<br>")));
            else if (replaced)
                field->setText(
                    QStringList(ROWS, QStringLiteral("Al-Baqara")).join(QLatin1Char('\n')));
            else
                field->setText(text.join(QLatin1Char('\n')));
            // The one difference between the two pictures: false lets the document paint itself,
            // true paints the laid-out glyphs of the visible rows.
            field->setPaintsRowsInView(rowsInView);
            QGraphicsScene scene(0, 0, 300, ROWS * LINE);
            scene.setBackgroundBrush(Qt::white);
            scene.addItem(field);
            QGraphicsView view(&scene);
            plainView(view);
            view.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            // Row 14, counted from 0, covers 980 to 1050, so a window starting at 1015 cuts it in
            // half; its end at 1515 cuts row 21 the same way. Rows seen in part are where picking
            // the visible ones can go wrong.
            view.setSceneRect(0, 1015, 300, 500);
            view.resize(300, 500);
            view.show();
            QCoreApplication::processEvents();
            if (replaced) {
                // This grab makes the field paint the other words once. Glyphs kept from that
                // painting and not renewed by setText() would show up in the final picture.
                view.viewport()->grab();
                field->setText(text.join(QLatin1Char('\n')));
                QCoreApplication::processEvents();
            }
            // A format without alpha makes the comparison below one of visible colour alone.
            return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage document = shown(false);
        const QImage rows = shown(true);
        int ink = 0;
        for (int y = 0; y < document.height(); ++y)
            for (int x = 0; x < document.width(); ++x)
                ink += qGray(document.pixel(x, y)) < 128;
        // Two blank pictures would be equal too, so a fair amount of ink is demanded first.
        QVERIFY(ink > 1000);
        QVERIFY(rows == document);
    }

    void directionAndLocale_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<bool>("forceRtl");
        QTest::addColumn<bool>("forceLtr");
        QTest::addColumn<bool>("rtl");
        QTest::addRow("fa interface") << "fa" << false << false << true;
        QTest::addRow("en interface") << "en" << false << false << false;
        QTest::addRow("en forced rtl") << "en" << true << false << true;
        QTest::addRow("fa forced ltr") << "fa" << false << true << false;
        // With both forced, left-to-right wins, in either language. Without force, the language
        // decides.
        QTest::addRow("fa both forced") << "fa" << true << true << false;
        QTest::addRow("en both forced") << "en" << true << true << false;
    }
    void directionAndLocale() {
        QFETCH(QString, lng);
        QFETCH(bool, forceRtl);
        QFETCH(bool, forceLtr);
        QFETCH(bool, rtl);
        TextField f(QSizeF(400, 100));
        f.setText(QStringLiteral("بسم الله abc"));
        Fonts::setFont(lng, &f, Fonts::ZAR, 30, 0, Colours::Siah_H, Alignment::R, 0, false,
                       forceRtl, forceLtr);

        // The direction is stored in several places that could drift apart: the field, the
        // document's default option, the block format and the finished layout. All must agree.
        const Qt::LayoutDirection want = rtl ? Qt::RightToLeft : Qt::LeftToRight;
        QCOMPARE(f.direction(), want);
        QCOMPARE(f.document()->defaultTextOption().textDirection(), want);
        QCOMPARE(firstBlock(f).layoutDirection(), want);
        // The locale follows the resulting direction, not the language passed in: "en" forced to
        // right-to-left gives fa_IR.
        QCOMPARE(f.textLocale().name(), rtl ? QStringLiteral("fa_IR") : QStringLiteral("en_US"));
        // The laid-out line really runs that way.
        QCOMPARE(f.document()->firstBlock().layout()->textOption().textDirection(), want);
    }

    void alignment_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("align");
        QTest::addRow("R") << "R" << int(Qt::AlignRight);
        QTest::addRow("L") << "L" << int(Qt::AlignLeft);
        QTest::addRow("C") << "C" << int(Qt::AlignHCenter);
        QTest::addRow("J") << "J" << int(Qt::AlignJustify);
        // Anything but the exact capitals R, L and C ends up justified, as J does, including an
        // empty code and a small "r".
        QTest::addRow("unknown") << "X" << int(Qt::AlignJustify);
        QTest::addRow("empty") << "" << int(Qt::AlignJustify);
        QTest::addRow("lower case") << "r" << int(Qt::AlignJustify);
    }
    void alignment() {
        QFETCH(QString, code);
        QFETCH(int, align);
        const QString lng = QStringLiteral("en");
        TextField f(QSizeF(400, 100));
        f.setText(QStringLiteral("one\ntwo"));
        Fonts::setFont(lng, &f, Fonts::FRANKLIN, 20, 0, Colours::Siah_M, code);
        // The text has two paragraphs, so the loop also catches formatting that reached the first
        // alone. The absolute flag is masked out because it may accompany the side and is not what
        // the table compares.
        for (QTextBlock b = f.document()->firstBlock(); b.isValid(); b = b.next())
            QCOMPARE(
                int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute),
                align);
    }

    // In a right-to-left field "L" still means the left edge.
    void leftAlignmentIsAbsoluteInRtl() {
        const QString lng = QStringLiteral("fa");
        TextField f(QSizeF(500, 80));
        f.setText(QStringLiteral("سلام"));
        Fonts::setFont(lng, &f, Fonts::ZAR, 30, 0, Colours::Siah_H, Alignment::L);
        // Qt mirrors a plain left alignment in right-to-left text, so it needs the absolute flag
        // to stay on the left. The natural rectangle covers the text itself, not the full line: in
        // a field 500 wide it has to begin within the first 50.
        const QTextLine line = f.document()->firstBlock().layout()->lineAt(0);
        QVERIFY2(line.naturalTextRect().left() < 50,
                 qPrintable(QString::number(line.naturalTextRect().left())));
        Fonts::setFont(lng, &f, Fonts::ZAR, 30, 0, Colours::Siah_H, Alignment::R);
        // The line is fetched again because setting the font lays the text out anew. The rectangle
        // now has to end within the last 50.
        const QTextLine right = f.document()->firstBlock().layout()->lineAt(0);
        QVERIFY(right.naturalTextRect().right() > 450);
    }

    // Justified lines other than a paragraph's last fill the whole width. (How the engine
    // spreads Arabic script is its own; the reading text refines it at the spaces.)
    void justifiedLinesFillTheWidth_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addRow("en") << "en" << Fonts::FRANKLIN
                            << "Their likeness is as the likeness of one who kindleth fire, and "
                               "when it sheddeth its light around him";
    }
    void justifiedLinesFillTheWidth() {
        QFETCH(QString, lng);
        QFETCH(QString, family);
        QFETCH(QString, text);
        TextField f(QSizeF(500, 400));
        f.setText(text);
        Fonts::setFont(lng, &f, family, 40, 0, Colours::Siah_H, Alignment::J);
        QCOMPARE(f.baseFormat().alignment, Qt::AlignJustify);
        QTextLayout* layout = f.document()->firstBlock().layout();
        // A paragraph's last line is not stretched, so the first line can be judged only if
        // another follows it.
        QVERIFY(layout->lineCount() >= 2);
        const QTextLine line = layout->lineAt(0);
        // Past the line's trailing space, the justified run reaches both edges.
        int end = line.textStart() + line.textLength();
        while (end > line.textStart() && text.at(end - 1).isSpace())
            --end;
        // The two ends are put in order with qMin and qMax, as the start of the line is its right
        // edge in right-to-left text. In a width of 500, each side may miss the edge by up to 8.5.
        const qreal a = line.cursorToX(line.textStart());
        const qreal b = line.cursorToX(end);
        QVERIFY2(qMin(a, b) < 8.5 && qMax(a, b) > 491.5,
                 qPrintable(QStringLiteral("%1 .. %2").arg(a).arg(b)));
    }

    void charFormat() {
        TextField f(QSizeF(400, 100));
        f.setText(QStringLiteral("Copied"));
        Fonts::setFont(QStringLiteral("fa"), &f, Fonts::FRANKLIN, 38, 0, QStringLiteral("#e8f6a4"),
                       Alignment::C);
        const QTextCharFormat cf = firstChars(f);
        // The family in the format is the name the font was registered under, so it is looked up
        // in FontRegistry and not compared with the constant.
        QCOMPARE(cf.fontFamilies().toStringList().value(0), FontRegistry::family(Fonts::FRANKLIN));
        QCOMPARE(cf.font().pixelSize(), 38);
        QCOMPARE(cf.foreground().color(), QColor(0xe8, 0xf6, 0xa4));
        QCOMPARE(f.document()->defaultFont().pixelSize(), 38);

        // No new text is set in between: setFont has to restyle what the field already holds.
        Fonts::setFont(QStringLiteral("fa"), &f, Fonts::TITR, 30, 0, Colours::Zersh_M,
                       Alignment::C);
        QCOMPARE(firstChars(f).fontFamilies().toStringList().value(0),
                 FontRegistry::family(Fonts::TITR));
        // No argument asks for bold; it comes with the TITR family.
        QVERIFY(firstChars(f).font().bold());
        QCOMPARE(firstChars(f).foreground().color(), QColor(0x66, 0, 0));
    }

    // Every call starts from an empty format: what an earlier call set does not linger.
    void laterCallReplacesEverything() {
        TextField f(QSizeF(400, 300));
        f.setText(QStringLiteral("line one\nline two\nline three"));
        // The arguments in turn: size 40, shift 5, line height 57, side margins on, right-to-left
        // forced. The margins become 15 on each side of the block plus 2 around the document, and
        // the shift moves the text item to y = -5, since y grows downwards and a positive shift
        // raises.
        Fonts::setFont(QStringLiteral("fa"), &f, Fonts::NASKH, 40, 5, Colours::Siah_H, Alignment::J,
                       57, true, true);
        QCOMPARE(firstBlock(f).lineHeight(), 57.0);
        QCOMPARE(firstBlock(f).lineHeightType(), int(QTextBlockFormat::FixedHeight));
        QCOMPARE(firstBlock(f).leftMargin(), 15.0);
        QCOMPARE(firstBlock(f).rightMargin(), 15.0);
        QCOMPARE(f.document()->documentMargin(), 2.0);
        QCOMPARE(f.textItem()->y(), -5.0);
        const qreal tall = f.textHeight();

        // Line height, margins and direction are left out this time, so each has to return to its
        // default instead of keeping the earlier value.
        Fonts::setFont(QStringLiteral("fa"), &f, Fonts::NASKH, 40, 0, Colours::Siah_H,
                       Alignment::J);
        QCOMPARE(firstBlock(f).lineHeightType(), int(QTextBlockFormat::SingleHeight));
        QCOMPARE(firstBlock(f).leftMargin(), 0.0);
        QCOMPARE(firstBlock(f).rightMargin(), 0.0);
        QCOMPARE(f.document()->documentMargin(), 0.0);
        QCOMPARE(f.textItem()->y(), 0.0);
        // The formats could be right while the layout is still the old one; a changed height shows
        // that it was redone.
        QVERIFY(!qFuzzyCompare(f.textHeight(), tall));
    }

    // The base format survives a new text: callers may set the text after the font.
    void formatKeptForNewText() {
        TextField f(QSizeF(400, 100));
        // Set on an empty field, the format has no characters to sit on, so the field must keep it
        // itself and apply it when the text arrives.
        Fonts::setFont(QStringLiteral("fa"), &f, Fonts::HOMA, 26, 0, Colours::Zersh_M, Alignment::R,
                       0, false, true);
        f.setText(QStringLiteral("صفحه ۱"));
        QCOMPARE(firstChars(f).font().pixelSize(), 26);
        QCOMPARE(firstChars(f).foreground().color(), QColor(0x66, 0, 0));
        QCOMPARE(firstBlock(f).layoutDirection(), Qt::RightToLeft);
    }

    void baselineShiftMovesInkByDesignUnits_data() {
        QTest::addColumn<int>("shift");
        // The sign follows the shift argument of setFont: negative lowers, positive raises.
        QTest::addRow("lowered 21") << -21;
        QTest::addRow("raised 12") << 12;
    }
    void baselineShiftMovesInkByDesignUnits() {
        QFETCH(int, shift);
        TextField plain(QSizeF(360, 90));
        plain.setMultiline(false);
        plain.setText(QStringLiteral("Copied"));
        Fonts::setFont(QStringLiteral("fa"), &plain, Fonts::FRANKLIN, 38, 0, Colours::Siah_H,
                       Alignment::C);
        TextField moved(QSizeF(360, 90));
        moved.setMultiline(false);
        moved.setText(QStringLiteral("Copied"));
        Fonts::setFont(QStringLiteral("fa"), &moved, Fonts::FRANKLIN, 38, shift, Colours::Siah_H,
                       Alignment::C);
        const auto a = inkRows(plain);
        const auto b = inkRows(moved);
        QVERIFY(a.first >= 0 && b.first >= 0);
        // Rows count downwards, so if the plain ink starts at row 80 and the lowered one at 101,
        // the result is -21, equal to the shift. A difference of 2 is tolerated for the rounding
        // of glyph edges.
        const int dy = a.first - b.first; // positive when raised
        QVERIFY2(qAbs(dy - shift) <= 2, qPrintable(QStringLiteral("ink moved %1").arg(dy)));
    }

    void getSiz_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("lng");
        QTest::addColumn<unsigned>("size");
        // Arabic and Persian share their sizes and are 10 above any other language: 40, 50, 60
        // against 30, 40, 50 for s, m, l.
        QTest::addRow("s ar") << "s"
                              << "ar" << 40u;
        QTest::addRow("s fa") << "s"
                              << "fa" << 40u;
        QTest::addRow("s en") << "s"
                              << "en" << 30u;
        QTest::addRow("m ar") << "m"
                              << "ar" << 50u;
        QTest::addRow("m fa") << "m"
                              << "fa" << 50u;
        QTest::addRow("m en") << "m"
                              << "en" << 40u;
        QTest::addRow("l ar") << "l"
                              << "ar" << 60u;
        QTest::addRow("l fa") << "l"
                              << "fa" << 60u;
        QTest::addRow("l en") << "l"
                              << "en" << 50u;
        // An unknown label takes the large size of its language, so "x" gives 60 for "ar", and an
        // empty one 50 for "en".
        QTest::addRow("unknown label is large") << "x"
                                                << "ar" << 60u;
        QTest::addRow("empty label is large") << ""
                                              << "en" << 50u;
        // An unknown language counts as not Arabic or Persian, so "m" gives 40.
        QTest::addRow("unknown language is English") << "m"
                                                     << "de" << 40u;
    }
    void getSiz() {
        QFETCH(QString, label);
        QFETCH(QString, lng);
        QFETCH(unsigned, size);
        QCOMPARE(Fonts::getSiz(label, lng), size);
    }

    void colours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("Siah_H") << Colours::Siah_H << QColor(0x15, 0x15, 0x15);
        QTest::addRow("Siah_M") << Colours::Siah_M << QColor(0x33, 0x33, 0x33);
        QTest::addRow("Zersh_H") << Colours::Zersh_H << QColor(0x40, 0, 0);
        QTest::addRow("Zersh_M") << Colours::Zersh_M << QColor(0x66, 0, 0);
        QTest::addRow("GS_Zersh_M numeric") << Colours::GS_Zersh_M << QColor(0x66, 0, 0);
        // Text that is not "#" followed by six hex digits yields an invalid colour, which equals
        // QColor(). What to use in its place is left to the caller, as the next test shows.
        QTest::addRow("no prefix") << "660000" << QColor();
        QTest::addRow("short") << "#66" << QColor();
        QTest::addRow("not hex") << "#zz0000" << QColor();
    }
    void colours() {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(Colours::toColor(text), colour);
    }

    void unreadableColourIsLoggedAndReadable() {
        TextField f(QSizeF(200, 50));
        f.setText(QStringLiteral("x"));
        // Has to be announced before the call. QtTest then swallows the message, and fails the
        // test if it never comes.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("unreadable colour"));
        // QColor itself would know "red" by name, but the app accepts only the hex form. The text
        // then takes the dark 0x15 grey of Siah_H and stays readable.
        Fonts::setFont(QStringLiteral("fa"), &f, Fonts::FRANKLIN, 20, 0, QStringLiteral("red"),
                       Alignment::L);
        QCOMPARE(firstChars(f).foreground().color(), QColor(0x15, 0x15, 0x15));
    }

    void unknownFamilyIsLogged() {
        TextField f(QSizeF(200, 50));
        f.setText(QStringLiteral("x"));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("no embedded font Arial"));
        Fonts::setFont(QStringLiteral("fa"), &f, QStringLiteral("Arial"), 20, 0, Colours::Siah_H,
                       Alignment::L);
        // Still one of the app's own faces, never a system font.
        QVERIFY(FontRegistry::isEmbedded(firstChars(f).fontFamilies().toStringList().value(0)));
    }

    void sizeToTextFollowsLayout() {
        TextField f(QSizeF(300, 50));
        // From here on the height follows the text while the width stays at 300, whatever height
        // the field was created with.
        f.setSizeToText(true);
        Fonts::setFont(QStringLiteral("fa"), &f, Fonts::FRANKLIN, 30, 0, Colours::Siah_M,
                       Alignment::L, 40);
        f.setText(QStringLiteral("a\nb\nc\nd\ne"));
        QCOMPARE(f.size().width(), 300.0);
        // Five lines at a fixed 40 need 200; one unit is allowed for rounding.
        QVERIFY2(f.size().height() >= 5 * 40 - 1, qPrintable(QString::number(f.size().height())));
        f.setText(QStringLiteral("a"));
        // The field must shrink again too: one line of 40 has to stay well below the earlier 200.
        QVERIFY(f.size().height() < 80);
    }

    void links_data() {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("opens");
        QTest::addRow("http") << "http://www.example.org/a" << true;
        QTest::addRow("https") << "https://example.org/" << true;
        QTest::addRow("mailto") << "mailto:team@example.org" << true;
        // Only the web and mail schemes may open. A file path, a script or an address without a
        // scheme is refused with a log line.
        QTest::addRow("file") << "file:///etc/passwd" << false;
        QTest::addRow("javascript") << "javascript:alert(1)" << false;
        QTest::addRow("no scheme") << "example.org/path" << false;
    }
    void links() {
        QFETCH(QString, href);
        QFETCH(bool, opens);
        // The sink also takes the schemes that must not open, so a link let through by mistake is
        // counted here and fails the test. It has to exist before the click is sent.
        const DesktopUrls sink({"http", "https", "mailto", "file", "javascript"});

        QGraphicsScene scene(0, 0, 600, 400);
        auto* f = new TextField(QSizeF(500, 100));
        scene.addItem(f);
        f->setHtml(QStringLiteral("<a href=\"%1\">LINKLINKLINKLINK</a>").arg(href));
        Fonts::setFont(QStringLiteral("fa"), f, Fonts::FRANKLIN, 40, 0, Colours::Siah_H,
                       Alignment::L);
        // The signal and the sink are watched separately: one tells that the field reported the
        // link, the other that the address was really passed on.
        QSignalSpy opened(f, &TextField::linkOpened);
        if (!opens)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression("link not opened"));

        // The link text is long and left-aligned, so a point 60 from the left at half the text
        // height lies on it without measuring any glyphs.
        const QPointF at = f->mapToScene(QPointF(60, f->textHeight() / 2));
        // A link is followed on release, and only if the press happened on it, so both events are
        // sent to the same point.
        for (QEvent::Type t :
             {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent e(t);
            e.setScenePos(at);
            e.setButtonDownScenePos(Qt::LeftButton, at);
            e.setButton(Qt::LeftButton);
            // buttons() lists what is still held down: the left button during the press, nothing
            // at the release, while button() names the left one in both.
            e.setButtons(t == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            QApplication::sendEvent(&scene, &e);
        }
        QCOMPARE(opened.count(), opens ? 1 : 0);
        QCOMPARE(sink.opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(sink.opened.first(), QUrl(href));
    }

    // Markup keeps its own colours under the base format; plain parts take the base colour.
    void htmlKeepsMarkupColours() {
        TextField f(QSizeF(500, 200));
        f.setHtml(QStringLiteral("plain <span style=\"color:#aa0000\">(red)</span>"));
        Fonts::setFont(QStringLiteral("fa"), &f, Fonts::ZAR, 30, 0, Colours::Siah_H, Alignment::R,
                       0, false, true);
        QTextCursor c(f.document());
        c.setPosition(2);
        // The plain part may either carry no colour of its own or carry the base colour. In the
        // first case the item's default colour is what gets painted, hence the check after this
        // one.
        QVERIFY(!c.charFormat().hasProperty(QTextFormat::ForegroundBrush) ||
                c.charFormat().foreground().color() == QColor(0x15, 0x15, 0x15));
        QCOMPARE(f.textItem()->defaultTextColor(), QColor(0x15, 0x15, 0x15));
        // The text reads "plain (red)", where the first r is at index 7. Position 8 lies just
        // after it and so reports the format of that r.
        c.setPosition(f.text().indexOf('r') + 1);
        QCOMPARE(c.charFormat().foreground().color(), QColor(0xaa, 0, 0));
        // The marked part keeps its colour but still takes the base size; markup overrides just
        // what it states.
        QCOMPARE(c.charFormat().font().pixelSize(), 30);
    }
};

// The views and scene events need a QApplication, which this main creates.
QTEST_MAIN(TstTextStyle)
#include "tst_textstyle.moc"
