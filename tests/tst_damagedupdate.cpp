/*
 * Runs the app on a temporary storage folder that holds one updated data file, damaged or sound,
 * and checks what the screen makes of it. Each row writes the file and the settings line, starts
 * the app, waits for the home screen and, for files of the reading screen, taps on to that.
 * whatShows() then pairs the expected words with the node that shows them, shownText() reads the
 * node, and a pixel count confirms that something was painted. File and settings must be written
 * before the start.
 */
#include "AppHarness.h"
#include "PanelSupport.h"
#include "Shown.h"

#include "interface/home/ChapterList.h"
#include "interface/home/HomeScreen.h"
#include "interface/home/LabelButton.h"
#include "interface/home/Title.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/PlayerStatus.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "platform/PageText.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/XmlDoc.h"
#include "services/Selection.h"
#include "services/Settings.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// The result of parse() is not looked at: expected words that come out empty are caught by the
// "nothing to look for" check.
XmlDoc shippedXml(const QString& name) {
    XmlDoc doc;
    doc.parse(panels::shipped(name));
    return doc;
}

// Item `n` of section `section` of a shipped chapter list, without its number.
QString listItem(const QString& name, int section, int n) {
    // value() gives an empty string for an index that does not exist, so a short list leads to a
    // failed check and not to a crash. From "1|Name" the part after the bar, "Name", is returned.
    const QStringList sections = QString::fromUtf8(panels::shipped(name)).split(QLatin1Char('@'));
    return sections.value(section)
        .split(QLatin1Char(','))
        .value(n)
        .section(QLatin1Char('|'), 1)
        .trimmed();
}

// The text of chapter page 1 of chapter 1 in a shipped text file.
QString firstPage(const QString& name) {
    // Chapters are parted by @ and their pages by #; piece 0 is what stands before the first
    // chapter.
    const QStringList pieces = QString::fromUtf8(panels::shipped(name)).split(QLatin1Char('@'));
    return pieces.value(1).section(QLatin1Char('#'), 0, 0).trimmed();
}

QByteArray cutShort(const QString& name) {
    const QByteArray whole = panels::shipped(name);
    // Multiplied before dividing: 1000 bytes leave 400. The cut counts bytes, so it may fall
    // inside a tag or a multi-byte character.
    return whole.left(whole.size() * 2 / 5);
}

// What a screen shows of one data file: the words that must be there, and the part that
// paints them.
struct Shown {
    QString text;
    Node* part = nullptr;
};

} // namespace

// A damaged updated copy of a screen's data file gives way to the shipped copy: the screen
// comes up alive and shows the shipped words, and the log says what happened.
class TstDamagedUpdate : public QObject {
    Q_OBJECT
private slots:
    void screenShowsTheShippedCopy_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("updated");
        QTest::addColumn<bool>("fallsBack");
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("shwLng");

        // Text without any markup fails from its first character, while a cut file starts out well
        // and breaks off; both must lead to the shipped copy.
        const QByteArray notXml("ttl = Mirvale\n");
        for (const char* xml : {"pge/hme/txt.xml", "qrnChp.xml", "pge/shw/txt.xml"}) {
            const QString f = QLatin1String(xml);
            QTest::addRow("%s not XML", xml) << f << notXml << true << "en"
                                             << "ar";
            QTest::addRow("%s cut short", xml) << f << cutShort(f) << true << "en"
                                               << "ar";
        }
        for (const char* txt :
             {"sel1Fa.txt", "sel1En.txt", "qrnTxtAr.txt", "qrnTxtFa.txt", "qrnTxtEn.txt"}) {
            const QString f = QLatin1String(txt);
            // The Persian chapter list is on show only when the interface language is Persian, so
            // its rows need fa.
            const QString lng = f == QLatin1String("sel1Fa.txt") ? "fa" : "en";
            // In the qrnTxt names the language stands at positions 6 and 7: qrnTxtFa.txt gives fa.
            const QString shwLng = f.mid(6, 2).toLower();
            QTest::addRow("%s cut short", txt) << f << cutShort(f) << true << lng << shwLng;
            // An empty file opens and reads without an error, so only a look at its content can
            // turn it down.
            QTest::addRow("%s empty", txt) << f << QByteArray() << true << lng << shwLng;
        }
        // Sound updated copies win, file by file.
        QByteArray title = panels::shipped("pge/hme/txt.xml");
        // The words differ from the shipped ones, otherwise the row could not tell which copy was
        // read.
        title.replace("Mirvale</en>", "Mirvale Updated</en>");
        QTest::addRow("pge/hme/txt.xml updated") << "pge/hme/txt.xml" << title << false << "en"
                                                 << "ar";
        QByteArray text = panels::shipped("qrnTxtEn.txt");
        // "In the name" is 11 bytes long and so is its replacement; nothing else in the file
        // moves.
        text.replace(text.indexOf("In the name"), 11, "IN THE NAME");
        QTest::addRow("qrnTxtEn.txt updated") << "qrnTxtEn.txt" << text << false << "en"
                                              << "en";
    }

    void screenShowsTheShippedCopy() {
        QFETCH(QString, file);
        QFETCH(QByteArray, updated);
        QFETCH(bool, fallsBack);
        QFETCH(QString, lng);
        QFETCH(QString, shwLng);

        AppHarness run;
        run.storage().write(QStringLiteral("MV4_0/dta/") + file, updated);
        run.storage().write(QStringLiteral("MV4_0/stn.txt"),
                            QStringLiteral("%1,%2,1,m,1").arg(lng, shwLng).toUtf8());
        if (fallsBack) {
            // ignoreMessage() also fails the test when the message does not arrive, so these two
            // calls assert the log. The second message fits the first pattern as well, which means
            // two separate lines are needed to satisfy both.
            QTest::ignoreMessage(
                QtInfoMsg, QRegularExpression("^Read ERR! .*" + QRegularExpression::escape(file)));
            QTest::ignoreMessage(QtInfoMsg,
                                 QRegularExpression("^Read ERR! the updated " +
                                                    QRegularExpression::escape(file) +
                                                    " is unusable; the shipped copy is read"));
        }
        // Set before the start, because the home screen is built and entered from there on.
        AppHarness::current().durations().home = 0;
        AppHarness::current().durations().reading = 0;
        QVERIFY(run.start());
        QVERIFY(QTest::qWaitFor(
            [] {
                // The cast gives null for any other screen and for none, so polling may begin
                // before the home screen is up.
                auto* home = qobject_cast<Home::HomeScreen*>(AppHarness::shownScreen());
                return home && home->isLive();
            },
            10000));
        const bool reading =
            file.startsWith(QLatin1String("pge/shw")) || file.startsWith(QLatin1String("qrnTxt"));
        if (reading) {
            // Chapter 1, page 1 is the page that firstPage() cuts out of the shipped text; both
            // must name the same one.
            AppHarness::current().selection().chapter = 1;
            AppHarness::current().selection().page = 1;
            AppHarness::tap(AppHarness::shownScreen()->child(QStringLiteral("btnOk")));
            QVERIFY(QTest::qWaitFor(
                [] {
                    auto* screen = qobject_cast<Reading::ReadingScreen*>(AppHarness::shownScreen());
                    return screen && screen->isLive();
                },
                10000));
        }
        const Shown shown = whatShows(file, lng, updated, fallsBack);
        // Any string contains the empty string, so without this check the comparison below would
        // pass on nothing.
        QVERIFY2(!shown.text.isEmpty(), "nothing to look for");
        QVERIFY2(shown.part, "the part that shows it is missing");
        QVERIFY2(shownText(shown.part).contains(shown.text),
                 qPrintable(shownText(shown.part).left(200) + " lacks " + shown.text));
        // A hidden part has its text checked but no pixels. Painting comes later than the text,
        // hence the repeated tries.
        if (shown.part->isVisible()) {
            Stage* stage = run.stage();
            QTRY_VERIFY2(inkIn(shownPixels(stage), shownRect(shown.part, stage)) > 50,
                         "the window shows no ink there");
        }
    }

private:
    static QString shownText(Node* part) {
        if (auto* field = qobject_cast<TextField*>(part))
            return field->text();
        if (auto* page = qobject_cast<PageText*>(part))
            return page->text();
        if (auto* cover = qobject_cast<Reading::PlayerStatus*>(part))
            return cover->text();
        // A node of another kind gives an empty text, which cannot contain the expected words, so
        // the row fails.
        return QString();
    }

    // Looks nodes up on the screen shown at the moment of the call, so the wanted screen has to be
    // live first.
    static Shown whatShows(const QString& file, const QString& lng, const QByteArray& updated,
                           bool fallsBack) {
        Screen* screen = AppHarness::shownScreen();
        XmlDoc updatedDoc;
        updatedDoc.parse(updated);
        if (file == QLatin1String("pge/hme/txt.xml")) {
            // One side is a temporary, so the conditional yields a new object; the const reference
            // keeps it alive to the end of the block.
            const XmlDoc& doc = fallsBack ? shippedXml(file) : updatedDoc;
            return {doc.text("ttl/" + lng), screen->child<Home::Title>("ttl")->field()};
        }
        if (file == QLatin1String("qrnChp.xml"))
            return {shippedXml(file).childText("chp", 0, lng),
                    screen->child<Home::LabelButton>("txtMc")->field()};
        if (file.startsWith(QLatin1String("sel1"))) {
            // The number order: section 1 of the Persian file, section 2 of the English one.
            const int section = file == QLatin1String("sel1Fa.txt") ? 1 : 2;
            return {listItem(file, section, 1),
                    screen->child<Home::ChapterList>("selChp")->names()};
        }
        if (file == QLatin1String("pge/shw/txt.xml"))
            return {shippedXml(file).text("player/sndStt/Stt/" + lng),
                    screen->child<Reading::PlayerStatus>("cvr")};
        QString page = firstPage(file);
        // Repeats on the shipped page the change that the data row made in the updated file.
        if (!fallsBack)
            page.replace(QLatin1String("In the name"), QLatin1String("IN THE NAME"));
        // The changed words must lie within these 30 characters, or the updated row could not tell
        // the copies apart.
        return {page.left(30), screen->child<Reading::PageTextBlock>("textMc")->field()};
    }
};

// The pixel check needs a window, so this test runs with a full GUI application.
QTEST_MAIN(TstDamagedUpdate)
#include "tst_damagedupdate.moc"
