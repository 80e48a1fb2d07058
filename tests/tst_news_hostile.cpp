// Announcements that a hostile or broken news server could send, opened from the home news
// button as a user opens them: each panel opens and lays out its text, shows no picture, opens
// no file outside the app's own folders, fetches nothing, and the app still answers SIGTERM.
#include "AppHarness.h"
#include "PanelSupport.h"

#include "interface/news/NewsPanel.h"
#include "interface/shell/Screen.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/TextField.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QGlyphRun>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <csignal>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
// The colour of the planted picture, which no part of the panel has.
const QColor PLANTED(0, 255, 0);

// Watches a folder for any file in it being opened or read.
class OpenWatch {
public:
    // Non-blocking, so that opened() can empty the queue without waiting for more, and closed on
    // exec, so that child processes do not inherit it. The watch covers the folder and the files
    // directly in it, not those in subfolders.
    explicit OpenWatch(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0)
            m_on = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                     IN_OPEN | IN_ACCESS) >= 0;
    }
    ~OpenWatch() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Has to be checked before trusting an empty list from opened(): a watch that failed to start
    // reports no names either.
    bool isOn() const { return m_on; }
    // The names of the files opened or read since the last call.
    QStringList opened() {
        QStringList names;
        // Aligned because the bytes are read in place as inotify_event structures.
        alignas(inotify_event) char buffer[4096];
        ssize_t n = 0;
        // Reads until the queue is empty, when the non-blocking read returns -1 and ends the loop.
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            // One read can return several events of different lengths. A name such as "secret.png"
            // is padded to 16 bytes after a 16-byte header, so the next event starts 32 bytes
            // further on.
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // An event on the folder itself carries no name and is reported as ".", so listing
                // the folder would be noticed too.
                names << (event->len ? QString::fromLocal8Bit(event->name) : QStringLiteral("."));
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int m_fd = -1;
    bool m_on = false;
};

// The panel as painted.
QImage painted(QGraphicsScene* scene) {
    // One pixel for each scene unit. The image starts with undefined content, so it is filled with
    // white before painting; leftover memory could otherwise be counted as planted colour.
    QImage image(scene->sceneRect().size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene->render(&painter, image.rect(), scene->sceneRect());
    return image;
}

int plantedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Allows for pixels changed a little by scaling or smoothing: (0, 255, 0) counts, while
        // white fails on its red and blue. The comparison adds 1 or 0 to the count.
        for (int x = 0; x < image.width(); ++x)
            count += qGreen(line[x]) > 200 && qRed(line[x]) < 60 && qBlue(line[x]) < 60;
    }
    return count;
}

// A picture in a text document is a character with an image format. Counting those finds a picture
// even if it could not be loaded or painted. Neighbours of equal format share one fragment, hence
// its length is added and not just 1.
int pictureCharacters(QTextDocument* doc) {
    int count = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            count += it.fragment().charFormat().isImageFormat() ? it.fragment().length() : 0;
    }
    return count;
}

// Reserves the full size first, so that the longest bodies, hundreds of thousands of characters,
// are built without repeated copying.
QString repeated(const QString& piece, int times) {
    QString out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}
} // namespace

// All rows share the planted folder and the listening server. Qt runs initTestCase() before the
// data functions, which write the folder's path and the server's port into the bodies.
class TstNewsHostile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_outside.isValid());
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(PLANTED);
        QVERIFY(picture.save(m_outside.filePath(QStringLiteral("secret.png"))));
        QFile css(m_outside.filePath(QStringLiteral("style.css")));
        QVERIFY(css.open(QIODevice::WriteOnly));
        // Uses the colour of the planted picture, so a style sheet that gets applied is found by
        // the same pixel count.
        css.write("body { background-color: #00ff00; } p { color: #00ff00; }");
        css.close();
        // Listens on a free port chosen by the system. Nothing accepts the connections, so an
        // attempt to fetch stays pending and can be seen later.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }

    void opensAndShowsNoPicture_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shows"); // words that must be shown, if any

        const QString dir = m_outside.path();
        const QString remote = QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
        // This device has no end, so an attempt to load it as a picture would not finish. The
        // alternative text has to appear in its place.
        QTest::addRow("a picture of /dev/zero")
            << "fa"
            << "خبر <img src=\"file:///dev/zero\" alt=\"zero\"> تازه"
            << "خبر zero تازه";
        // Without alternative text nothing takes the picture's place; the two spaces left around
        // it are merged before the comparison.
        QTest::addRow("a local picture by address")
            << "en" << QStringLiteral("See <img src=\"file://%1/secret.png\"> this").arg(dir)
            << "See this";
        QTest::addRow("a local picture by path")
            << "fa" << QStringLiteral("<img src=\"%1/secret.png\" width=300 height=300>").arg(dir)
            << QString();
        QTest::addRow("a remote picture")
            << "en" << QStringLiteral("<img src=\"%1/pic.png\" alt=\"[pic]\"> news").arg(remote)
            << "[pic] news";
        QTest::addRow("a linked style sheet")
            << "en"
            << QStringLiteral("<p>Text <b>bold</b> <i>it</i></p>"
                              "<link rel=\"stylesheet\" href=\"file://%1/style.css\">")
                   .arg(dir)
            << "Text bold it";
        // Two ways to a file from within a style block: an import and a background picture. The
        // paragraph's own text must still be shown.
        QTest::addRow("an imported style sheet and a background")
            << "en"
            << QStringLiteral("<style>@import url(file://%1/style.css); p { background-image: "
                              "url(%1/secret.png); }</style><p>Text <b>bold</b></p>")
                   .arg(dir)
            << "Text bold";
        QTest::addRow("a table background")
            << "en"
            << QStringLiteral("<table background=\"%1/secret.png\" width=400 height=200><tr><td>"
                              "cell</td></tr></table>Text")
                   .arg(dir)
            << "cell";
        QTest::addRow("script") << "en"
                                << "<script>document.write('x')</script>Plain <font "
                                   "color=\"#0000ff\">blue</font>"
                                << "Plain blue";
        // Each of the 460,000 letters takes two bytes in UTF-8, which gives the 900 KB. Just the
        // first 200 are looked for, since the shown text is held to 20,000 characters.
        QTest::addRow("a 900 KB line without a break")
            << "fa" << QString(460000, QChar(0x628)) << QString(200, QChar(0x628));
        QTest::addRow("60,000 addresses")
            << "fa" << repeated(QStringLiteral("www.a.io/x "), 60000) << "www.a.io/x";
        // 20,500 opening and as many closing parentheses; code that recurses or searches again for
        // each pair would run out of stack or time.
        QTest::addRow("41 KB of nested parentheses")
            << "en" << QString(20500, u'(') + QString(20500, u')') << "((((";
        QTest::addRow("an address of nested parentheses")
            << "en" << QStringLiteral("http://a.io/") + QString(20000, u'(') + QString(20000, u')')
            << "http://a.io/";
        // No words are demanded, as the innermost text may be dropped; the panel has to open and
        // stay usable.
        QTest::addRow("8,000 nested tables")
            << "en"
            << repeated(QStringLiteral("<table><tr><td>"), 8000) + "deep" +
                   repeated(QStringLiteral("</td></tr></table>"), 8000)
            << QString();
        // The 500 tables are not closed, so the parser has to end them itself, and the word ahead
        // of them must survive.
        QTest::addRow("nested tables after a word")
            << "en" << QStringLiteral("Top ") + repeated(QStringLiteral("<table><tr><td>x"), 500)
            << "Top";
        QTest::addRow("a table of 2,000 cells")
            << "en"
            << QStringLiteral("Top <table><tr>") + repeated(QStringLiteral("<td>c</td>"), 2000)
            << "Top c";
        QTest::addRow("2,000 nested lists and quotes")
            << "fa" << repeated(QStringLiteral("<ul><li><blockquote>"), 2000) << QString();
        // 400,000 characters of punctuation follow the address. A search that gives them back one
        // at a time and starts over would take far too long.
        QTest::addRow("an address that ends in punctuation")
            << "fa" << QStringLiteral("www.a") + repeated(QStringLiteral(".,"), 200000) << "www.a";
    }

    void opensAndShowsNoPicture() {
        QFETCH(QString, lng);
        QFETCH(QString, body);
        QFETCH(QString, shows);
        AppHarness run;
        // Laid out like a fetched file: empty field, two filters, date, Persian and English text.
        // The same body is in both text fields, so either language shows it. Staged as an offer
        // before the home screen opens, so that its button appears.
        run.services().news().stage(QStringList{QString(), "0", "0", "\n1-1-2099\n", body, body},
                                    true);
        QVERIFY(panels::openHome(run));
        AppHarness::current().settings().language = lng;
        Screen* home = run.screen();
        Node* button = home->child(QStringLiteral("btnNws"));
        QTRY_VERIFY(button->isVisible());
        // The button grows into view; it is pressed once it has reached its full size.
        QTRY_COMPARE(button->scale(), 1.0);
        // This place in the text is what the session end must save, and is compared with the
        // stored "36,3" at the end.
        AppHarness::current().selection().chapter = 36;
        AppHarness::current().selection().page = 3;
        // Starts after the app is up and just before the press, so what it records belongs to the
        // opening of the panel.
        OpenWatch watch(m_outside.path());
        QVERIFY(watch.isOn());

        QElapsedTimer clock;
        clock.start();
        AppHarness::press(button);
        AppHarness::release(button);
        QTRY_VERIFY(home->findChild<NewsPanel>(QStringLiteral("appNws")));
        auto* panel = home->findChild<NewsPanel>(QStringLiteral("appNws"));
        // The session ends while the panel opens.
        ::raise(SIGTERM);
        // Reached only if the app handles SIGTERM: the signal's default action would have ended
        // the test process at once.
        panels::finishEntry(panel);
        qInfo("laid out in %lld ms", qint64(clock.elapsed()));

        auto* field =
            panel->child(QStringLiteral("textMc"))->child<TextField>(QStringLiteral("txt"));
        // Layout marks are taken out and runs of white space become one space, so rows can state
        // their words plainly, such as "Top c" for text followed by a table cell.
        const QString shown = panels::visible(field->text()).simplified();
        if (!shows.isEmpty())
            QVERIFY2(shown.contains(shows), qPrintable(field->document()->toHtml().left(3000)));
        // The long bodies must be cut before they are laid out: the row of 460,000 letters would
        // fail here otherwise.
        QVERIFY(shown.size() <= 20000);
        // Scrolling and the OK button have to work once the entry is finished, so that the user
        // can read the text and leave.
        QVERIFY(panel->child<ScrollArea>(QStringLiteral("scroller"))->isOn());
        QVERIFY(
            panel->child(QStringLiteral("btnOk"))->QObject::findChild<PressAction*>()->isActive());

        // Three separate signs are checked: an image in the document, its colour on the painted
        // panel, and an opened file. A picture that was read but not drawn is still caught by the
        // last.
        QCOMPARE(pictureCharacters(field->document()), 0);
        QCOMPARE(plantedPixels(painted(panel->scene())), 0);
        QCOMPARE(watch.opened(), QStringList());
        // Lets the event loop run so that a connection already on its way reaches the listening
        // server before it is checked.
        QTest::qWait(50);
        QVERIFY(!m_server.hasPendingConnections());
        // The app answered the signal: it saved the run as a session end does.
        QTRY_COMPARE(run.storage().read(QStringLiteral("MV4_0/ext.txt")), QByteArray("36,3"));
    }

    // An address inside Persian text reads left to right as one unit wherever the text
    // around it puts it: a line ends inside it only after a slash of its path, and each piece
    // reads left to right.
    void addressReadsLeftToRightInPersian() {
        AppHarness run;
        QVERIFY(panels::openHome(run));
        AppHarness::current().settings().language = QStringLiteral("fa");
        const QString address = QStringLiteral("https://www.example.org/mirvale/news");
        const qsizetype path = address.indexOf(u'/', 8);
        const QString words = repeated(QStringLiteral("اطلاعیه تازه "), 8);
        // `words` has 104 characters, so the address is tried at 52 places, moving two characters
        // at a time to meet line ends in different spots.
        for (int lead = 0; lead < words.size(); lead += 2) {
            const QString text = words.left(lead) + u' ' + address + u' ' + words;
            NewsFeed& news = run.services().news();
            // Staged without an offer, because the panel is created directly here and the home
            // button is not needed.
            news.stage(QStringList{QString(), "0", "0", "\n1-1-2099\n", text, text}, false);
            auto* panel = new NewsPanel(AppHarness::shownScreen(), news);
            panel->open();
            panels::finishEntry(panel);
            auto* field =
                panel->child(QStringLiteral("textMc"))->child<TextField>(QStringLiteral("txt"));
            const QString all = field->text();
            // The text around the address is Persian, so the first Latin "h" is the start of the
            // address and leads to its block.
            const QTextBlock block = field->document()->findBlock(all.indexOf(u'h'));
            QTextLayout* layout = block.layout();
            // The address's own characters, by position in the block.
            QList<int> chars;
            // Positions in the document are turned into positions in the block. Layout marks
            // inserted into the address are skipped, so `chars` ends up with one entry for each of
            // its 36 characters.
            for (int i = all.indexOf(QStringLiteral("https")) - block.position();
                 chars.size() < address.size(); ++i) {
                if (!panels::isLayoutMark(block.text().at(i)))
                    chars << i;
            }
            // Confirms that the positions really span the address, with nothing but layout marks
            // in between, before they are used for measuring.
            QCOMPARE(
                panels::visible(block.text().mid(chars.first(), chars.last() - chars.first() + 1)),
                address);
            for (int k = 1; k < chars.size(); ++k) {
                const QTextLine before = layout->lineForTextPosition(chars.at(k - 1));
                const QTextLine line = layout->lineForTextPosition(chars.at(k));
                const QString where =
                    QStringLiteral("lead %1, at \"%2\"").arg(lead).arg(address.left(k));
                if (line.lineNumber() != before.lineNumber()) {
                    // With the path starting at index 23, a new line may begin at k = 24 or k =
                    // 32, right after a slash. Horizontal places on two different lines cannot be
                    // compared, so the pair is then skipped.
                    QVERIFY2(k > path && address.at(k - 1) == u'/', qPrintable(where));
                    continue;
                }
                // Left to right: each character is drawn right of the one before.
                QVERIFY2(inkLeft(line, chars.at(k)) > inkLeft(line, chars.at(k - 1)),
                         qPrintable(where));
            }
            // Closes this panel before the next place is tried, so that 52 of them do not pile up
            // on the screen.
            QVERIFY(tapAndClose(panel));
        }
    }

    // A link opens what it shows, with a scheme when it has none; a mail link carries its
    // address and subject only. Bold, italics and colours of the markup show.
    void linksAndFormatting_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("word");  // pressed, or looked at
        // Holds the expected address, or one of the words "bold", "italic" and "blue", which
        // choose a format check instead of a press.
        QTest::addColumn<QString>("opens"); // empty: no link; looks at the format instead
        QTest::addRow("an address without a scheme") << "See example.org/two today"
                                                     << "example"
                                                     << "http://example.org/two";
        // The addresses are compared as QUrl, which keeps host names in lower case, so the letter
        // case of the host does not matter.
        QTest::addRow("an upper-case www address") << "See WWW.Example.org today"
                                                   << "Example"
                                                   << "http://WWW.Example.org";
        QTest::addRow("a link without a scheme") << "See <a href=\"example.org/three\">three</a>"
                                                 << "three"
                                                 << "http://example.org/three";
        // Recipient and subject stay; the attachment, the body and the extra recipient must be
        // gone from what is opened.
        QTest::addRow("a mail link with an attachment")
            << "Write <a href=\"mailto:team@example.org?subject=Hello&attach=/etc/passwd&body=x"
               "&cc=other@example.org\">to us</a>"
            << "to"
            << "mailto:team@example.org?subject=Hello";
        QTest::addRow("a web link as it is")
            << "Read <a href=\"https://example.org/a?b=c\">more</a>"
            << "more"
            << "https://example.org/a?b=c";
        QTest::addRow("bold") << "A <b>strong</b> word"
                              << "strong"
                              << "bold";
        QTest::addRow("italics") << "An <i>slanted</i> word"
                                 << "slanted"
                                 << "italic";
        QTest::addRow("colour") << "A <font color=\"#0000ff\">blue</font> word"
                                << "blue"
                                << "blue";
    }
    void linksAndFormatting() {
        QFETCH(QString, body);
        QFETCH(QString, word);
        QFETCH(QString, opens);
        AppHarness run;
        QVERIFY(panels::openHome(run));
        AppHarness::current().settings().language = QStringLiteral("en");
        NewsFeed& news = run.services().news();
        news.stage(QStringList{QString(), "0", "0", "\n1-1-2099\n", body, body}, false);
        auto* panel = new NewsPanel(AppHarness::shownScreen(), news);
        panel->open();
        panels::finishEntry(panel);
        auto* field =
            panel->child(QStringLiteral("textMc"))->child<TextField>(QStringLiteral("txt"));
        QTextDocument* doc = field->document();
        // A cursor reports the format of the character before it, so it is put behind the word's
        // first letter: "strong" is at 2 in "A strong word", which gives 3. A word that is not
        // found gives 0 and fails the next check.
        const int at = int(doc->toPlainText().indexOf(word)) + 1;
        QVERIFY(at > 0);
        QTextCursor cursor(doc);
        cursor.setPosition(at);
        const QTextCharFormat format = cursor.charFormat();
        if (opens == QLatin1String("bold")) {
            QVERIFY(format.font().weight() >= QFont::Bold);
            return;
        }
        if (opens == QLatin1String("italic")) {
            QVERIFY(format.font().italic());
            return;
        }
        if (opens == QLatin1String("blue")) {
            QCOMPARE(format.foreground().color(), QColor(0, 0, 255));
            return;
        }
        // Pressed where the word is drawn.
        QList<QUrl> opened;
        // Catches the address instead of opening it. The opener is shared by all text fields and
        // refers to the local list, so it is removed again before the comparison, which may leave
        // the function early.
        TextField::setLinkOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        const QTextBlock block = doc->findBlock(at);
        const QTextLine line = block.layout()->lineForTextPosition(at - block.position());
        // The left edge of the word's second letter; 2 more pixels and half the line's height put
        // the press on the letter itself. The point is then moved from the layout to the text item
        // and on to the scene.
        const qreal x = line.cursorToX(at - block.position());
        const QPointF inItem =
            block.layout()->position() + QPointF(x + 2, line.y() + line.height() / 2);
        const QPointF point = field->textItem()->mapToScene(inItem);
        panels::sendMouse(panel->scene(), QEvent::GraphicsSceneMousePress, point);
        panels::sendMouse(panel->scene(), QEvent::GraphicsSceneMouseRelease, point);
        TextField::setLinkOpener(nullptr);
        // Comparing whole lists also fails when the press opens nothing or opens the link twice.
        QCOMPARE(opened, QList<QUrl>{QUrl(opens)});
    }

private:
    // Where the glyph of the character at `position` is drawn on its line.
    static qreal inkLeft(const QTextLine& line, int position) {
        // Asks for the glyphs of one character. If there are none the result is -1, which cannot
        // pass the caller's test of lying to the right of the character before.
        const QList<QGlyphRun> runs = line.glyphRuns(position, 1);
        if (runs.isEmpty() || runs.first().positions().isEmpty())
            return -1;
        return runs.first().positions().first().x();
    }

    // The spy's wait() counts signals that arrive while it waits, so this relies on the action
    // firing from the event loop after the tap has returned. False means that nothing fired within
    // 2 seconds.
    static bool tapAndClose(NewsPanel* panel) {
        Node* ok = panel->child(QStringLiteral("btnOk"));
        auto* action = ok->QObject::findChild<PressAction*>();
        QSignalSpy triggered(action, &PressAction::triggered);
        AppHarness::tap(ok);
        return triggered.wait(2000);
    }

    // Lives as long as the test object and is deleted with its files afterwards. It lies outside
    // the app's storage, so the app has no reason to open anything in it.
    QTemporaryDir m_outside;
    QTcpServer m_server;
};

QTEST_MAIN(TstNewsHostile)
#include "tst_news_hostile.moc"
