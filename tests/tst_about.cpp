/*
 * Exercises the about panel at two levels: its static subject and mail address builders run on a
 * bare DataSet, and the panel itself runs inside a started app. The first kind reads m_data, which
 * init reloads before a test row. The second starts an AppHarness, opens home, sets the language,
 * and only then opens the panel, because the panel is built on the screen shown at that moment.
 * Presses go through the keys' PressAction, and OpenedLinks holds the addresses opened, so a test
 * can compare them with what it expects.
 */
#include "AppHarness.h"
#include "PanelSupport.h"

#include "interface/about/AboutPanel.h"
#include "interface/home/HomeScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Screen.h"
#include "platform/PressAction.h"
#include "platform/TextField.h"
#include "platform/Timeline.h"
#include "services/DataSet.h"
#include "services/PlatformNames.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>
#include <QUrlQuery>

namespace {
// Needs a screen already shown, since the panel takes its data and platform name from that
// screen's services. With finish the entry is brought to its end, which the keys need before they
// take presses; pass false to look at the entry itself. The pointer goes stale some time after OK
// closes the panel.
AboutPanel* openPanel(bool finish = true) {
    Screen* screen = AppHarness::shownScreen();
    auto* panel = new AboutPanel(screen, screen->services().data(), screen->services().platform());
    panel->open();
    if (finish)
        panels::finishEntry(panel);
    return panel;
}

// The qualified call picks QObject's own search, which goes through all descendants and gives null
// when there is no PressAction.
PressAction* actionOf(Node* key) {
    return key->QObject::findChild<PressAction*>();
}

// The spy is connected before the tap. QSignalSpy::wait counts only signals that arrive while it
// runs, so true means the press was triggered from the event loop within two seconds after the tap
// returned. False also covers a key without an action.
bool tapAndWait(Node* key) {
    PressAction* action = actionOf(key);
    if (!action)
        return false;
    QSignalSpy triggered(action, &PressAction::triggered);
    AppHarness::tap(key);
    return triggered.wait(2000);
}

// The shipped home texts with one element's text replaced, as a data update could deliver them.
QByteArray homeTextsWith(const QByteArray& element, const QByteArray& value) {
    // The value goes into the XML as it is, so a caller must write a literal ampersand as an
    // entity. The element has to be in the shipped text with a plain opening tag, without
    // attributes.
    QByteArray xml = panels::shipped(QStringLiteral("pge/hme/txt.xml"));
    const int open = xml.indexOf("<" + element + ">");
    const int close = xml.indexOf("</" + element + ">");
    // The 2 stands for the angle brackets of the opening tag: for emlID the tag is 5 + 2 = 7 bytes
    // long, so the content starts 7 bytes after it opens.
    const int start = open + element.size() + 2;
    return xml.replace(start, close - start, value);
}
} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, with
// init before each run. A QFETCH has to name a column of that table with the same type.
class TstAbout : public QObject {
    Q_OBJECT
private slots:
    // Qt Test drops the failOnWarning patterns when a test function ends, so the pattern is set
    // here and not once for the whole class.
    void init() {
        // Every entry gets all of its parts: a missing one fails the test.
        QTest::failOnWarning(QRegularExpression("lacks a part"));
        // Starts from an empty set, so that an address one row has parsed into the data does not
        // reach the next row.
        m_data = DataSet();
        panels::loadHomeTexts(m_data);
    }

    void subjectNamesProductAndPlatform_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("subject");
        QTest::addRow("en Android") << "en"
                                    << "Android"
                                    << "Mirvale 4.0 (Android)";
        QTest::addRow("en iOS") << "en"
                                << "Ios"
                                << "Mirvale 4.0 (Apple)";
        QTest::addRow("fa iOS") << "fa"
                                << "Ios"
                                << "میرواله 4.0 (اپل)";
        QTest::addRow("fa Windows") << "fa"
                                    << "Windows"
                                    << "میرواله 4.0 (ویندوز)";
        QTest::addRow("en Mac") << "en"
                                << "Mac"
                                << "Mirvale 4.0 (Mac)";
        // An empty platform name leaves out the parentheses and the space before them, not just
        // the name between them.
        QTest::addRow("en, a system the data does not name") << "en"
                                                             << ""
                                                             << "Mirvale 4.0";
        QTest::addRow("fa, a system the data does not name") << "fa"
                                                             << ""
                                                             << "میرواله 4.0";
    }
    void subjectNamesProductAndPlatform() {
        QFETCH(QString, lng);
        QFETCH(QString, op);
        QFETCH(QString, subject);
        QCOMPARE(AboutPanel::subject(m_data, lng, op), subject);
    }

    void mailtoIsPercentEncoded_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("encoded");
        QTest::addRow("en Android")
            << "en"
            << "Android"
            << QByteArray("mailto:feedback@example.org?subject=Mirvale%204.0%20%28Android%29");
        QTest::addRow("fa iOS") << "fa"
                                << "Ios"
                                << QByteArray(
                                       "mailto:feedback@example.org?subject=%D9%85%DB%8C%D8%B1"
                                       "%D9%88%D8%A7%D9%84%D9%87%204.0%20%28%D8%A7%D9%BE%D9%84"
                                       "%29");
        QTest::addRow("fa, no platform")
            << "fa"
            << ""
            << QByteArray("mailto:feedback@example.org?subject=%D9%85%DB%8C%D8%B1%D9%88%D8%A7%D9%84"
                          "%D9%87%204.0");
    }
    void mailtoIsPercentEncoded() {
        QFETCH(QString, lng);
        QFETCH(QString, op);
        QFETCH(QByteArray, encoded);
        const QUrl url = AboutPanel::emlUrl(m_data, lng, op);
        // Compares the encoded bytes, because the decoded form would hide whether spaces and
        // parentheses were escaped: "4.0 (" has to come out as 4.0%20%28.
        QCOMPARE(url.toEncoded(), encoded);
        // The way back: decoding the query must give the very subject that the other builder
        // returns, so the two cannot drift apart.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 AboutPanel::subject(m_data, lng, op));
    }

    // The address is a deployment setting that a data update can change: whatever it holds, it
    // stays one address and cannot add header fields or a body.
    void addressFromDataCannotAddFields_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("encodedAddress");
        // The entity is XML escaping, so the parsed address holds a bare ampersand. It must come
        // out as %26, the question mark as %3F and the equals sign as %3D, while the at sign
        // stays.
        QTest::addRow("query and fields")
            << QByteArray("feedback@example.org?bcc=spy@evil.example&amp;body=hi")
            << QByteArray("feedback@example.org%3Fbcc%3Dspy@evil.example%26body%3Dhi");
        // The percent sign is itself escaped: the typed %20 becomes %2520 and so decodes back to
        // the three characters %20, not to a space.
        QTest::addRow("fragment and percent")
            << QByteArray("a%20b#x@example.org") << QByteArray("a%2520b%23x@example.org");
        QTest::addRow("spaces and non-ASCII") << QByteArray("r\xc3\xa9union team@example.org")
                                              << QByteArray("r%C3%A9union%20team@example.org");
    }
    void addressFromDataCannotAddFields() {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, encodedAddress);
        // Replaces the shipped home texts in m_data, so the address built below comes from the
        // row's value.
        QVERIFY(m_data.hme.parse(homeTextsWith("emlID", address)));
        const QUrl url = AboutPanel::emlUrl(m_data, QStringLiteral("en"), QStringLiteral("Mac"));
        QVERIFY(url.toEncoded().startsWith("mailto:" + encodedAddress + "?subject="));
        const QUrlQuery query(url);
        // One item means that the subject is the whole query; an address that leaked a field would
        // add a second one.
        QCOMPARE(query.queryItems().size(), 1);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Mirvale 4.0 (Mac)"));
        // The full address, special characters included, must be found again in the path part of
        // the URL.
        QCOMPARE(url.path(QUrl::FullyDecoded), m_data.hme.text(QStringLiteral("sendEmail/emlID")));
    }

    void keysOpenWebsiteAndMailAndThePanelStays() {
        AppHarness run;
        QVERIFY(panels::openHome(run));
        run.services().platform().setName(PlatformNames::ANDROID);
        AppHarness::current().settings().language = QStringLiteral("en");
        panels::OpenedLinks opened;
        AboutPanel* panel = openPanel();
        QCOMPARE(panel->child(QStringLiteral("btnWeb"))->state(), QStringLiteral("en"));
        // Listens from before the first press, so that a signal sent wrongly by the website or
        // mail key would raise the final count above one.
        QSignalSpy left(panel, &Panel::left);
        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnWeb"))));
        // The second press shows that the key still works after opening a link, and the list below
        // expects the site twice.
        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnWeb"))));
        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnEml"))));
        const QUrl site(QStringLiteral("https://www.example.org/mirvale/"));
        QCOMPARE(
            opened.urls,
            (QList<QUrl>{site, site,
                         QUrl::fromEncoded("mailto:feedback@example.org?subject=Mirvale%204.0%20"
                                           "%28Android%29")}));
        QVERIFY(panel->scene());
        // Closing takes the panel out of the scene by the time the press has been reported, but
        // the object is deleted later. The guarded pointer turns null at that point, so the wait
        // below does not touch freed memory.
        QPointer<AboutPanel> watched(panel);
        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnOk"))));
        QVERIFY(!panel->scene());
        QTRY_VERIFY(watched.isNull());
        // It reports only that it has gone, and only once OK closed it.
        QCOMPARE(left.size(), 1);
        QCOMPARE(opened.urls.size(), 3);
    }

    // The sources are credited with links back to them, as their terms ask.
    void creditsLinkToTheSources_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QUrl>("opened");
        QTest::addRow("fa text") << "fa"
                                 << "tanzil.net" << QUrl("https://tanzil.net");
        // The text shown and the address opened differ here by the closing slash, so the link
        // target cannot be taken from the visible text.
        QTest::addRow("fa translations") << "fa"
                                         << "tanzil.net/trans" << QUrl("https://tanzil.net/trans/");
        QTest::addRow("en text") << "en"
                                 << "tanzil.net" << QUrl("https://tanzil.net");
        QTest::addRow("en translations") << "en"
                                         << "tanzil.net/trans" << QUrl("https://tanzil.net/trans/");
    }
    void creditsLinkToTheSources() {
        QFETCH(QString, lng);
        QFETCH(QString, shown);
        QFETCH(QUrl, opened);
        AppHarness run;
        QVERIFY(panels::openHome(run));
        AppHarness::current().settings().language = lng;
        panels::OpenedLinks links;
        AboutPanel* panel = openPanel();
        Node* credits = panel->child(QStringLiteral("src"));
        QCOMPARE(credits->state(), lng);
        // The credits have one layer per language. The cast gives null if the layer for this
        // language is not a text field, which the next check reports.
        auto* field = qobject_cast<TextField*>(credits->stateLayer(lng)->toGraphicsObject());
        QVERIFY(field);
        QVERIFY(field->text().contains(lng == QLatin1String("fa") ? QStringLiteral("تنزیل")
                                                                  : QStringLiteral("Tanzil")));
        // The first "tanzil.net" shown is the link to the Quran text itself.
        QVERIFY(panels::tapText(field, shown));
        // Comparing the whole list also fails if one tap opens a link twice.
        QCOMPARE(links.urls, QList<QUrl>{opened});
    }

    // The credits are running text: their numbers (the text's version, the translation's year)
    // are painted in the face and weight of the words around them.
    void creditsDigitsInTheTextsFace_data() {
        QTest::addColumn<QString>("lng");
        QTest::addRow("fa") << "fa";
        QTest::addRow("en") << "en";
    }
    // Reads the fonts from the glyph runs of the laid-out text rather than from the requested
    // format, so a face substituted for missing glyphs shows up too. The digits are checked one by
    // one first, to name the offending one; the set of faces then covers the whole text.
    void creditsDigitsInTheTextsFace() {
        QFETCH(QString, lng);
        AppHarness run;
        QVERIFY(panels::openHome(run));
        AppHarness::current().settings().language = lng;
        AboutPanel* panel = openPanel();
        Node* credits = panel->child(QStringLiteral("src"));
        auto* field = qobject_cast<TextField*>(credits->stateLayer(lng)->toGraphicsObject());
        QVERIFY(field);
        QSet<QString> faces;
        int digits = 0;
        for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            for (const QGlyphRun& glyphs : block.layout()->glyphRuns(0, int(text.size()))) {
                const QRawFont face = glyphs.rawFont();
                // Family and weight together make the key, so the same family in two weights
                // counts as two faces.
                faces.insert(QStringLiteral("%1 %2").arg(face.familyName()).arg(face.weight()));
            }
            for (int i = 0; i < text.size(); ++i) {
                // QChar::isDigit accepts decimal digits of other scripts as well, so the Persian
                // credits are counted like the English ones.
                if (!text.at(i).isDigit())
                    continue;
                ++digits;
                for (const QGlyphRun& glyphs : block.layout()->glyphRuns(i, 1)) {
                    const QRawFont face = glyphs.rawFont();
                    QVERIFY2(face.weight() < QFont::DemiBold,
                             qPrintable(QStringLiteral("digit %1 of \"%2\" in %3 weight %4")
                                            .arg(i)
                                            .arg(text, face.familyName())
                                            .arg(face.weight())));
                }
            }
        }
        // Without a minimum, credits that lost their numbers would pass with no digit checked.
        QVERIFY(digits >= 8);
        // One face for words and numbers alike.
        QVERIFY2(faces.size() == 1, qPrintable(QStringList(faces.begin(), faces.end()).join(", ")));
    }

    void pressLookOfEachKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addRow("website") << "btnWeb";
        QTest::addRow("mail") << "btnEml";
        QTest::addRow("ok") << "btnOk";
    }
    // The key's name serves twice: it finds the key to press and is the state the mask must take
    // while that key is held.
    void pressLookOfEachKey() {
        QFETCH(QString, key);
        AppHarness run;
        QVERIFY(panels::openHome(run));
        panels::OpenedLinks opened;
        AboutPanel* panel = openPanel();
        Node* mask = panel->child(QStringLiteral("btnMsk"));
        AppHarness::press(panel->child(key));
        QCOMPARE(mask->state(), key);
        AppHarness::release(panel->child(key));
        QCOMPARE(mask->state(), QStringLiteral("none"));
    }

    void websiteOtherThanWebIsNotOpened_data() {
        QTest::addColumn<QByteArray>("website");
        QTest::addRow("javascript") << QByteArray("javascript:alert(1)");
        QTest::addRow("local file") << QByteArray("file:///etc/passwd");
        // Without a scheme QUrl reads this as a relative path, not as a web address.
        QTest::addRow("no scheme") << QByteArray("www.example.org");
        QTest::addRow("empty") << QByteArray();
    }
    void websiteOtherThanWebIsNotOpened() {
        QFETCH(QByteArray, website);
        AppHarness run;
        // Written before home opens, so that the app loads its home texts with the replaced
        // website.
        run.storage().write(QStringLiteral("MV4_0/dta/pge/hme/txt.xml"),
                            homeTextsWith("website", website));
        QVERIFY(panels::openHome(run));
        // Makes sure the replaced value really is in use; with the shipped site still loaded the
        // row would test nothing.
        QCOMPARE(run.services().data().hme.text(QStringLiteral("website")).toUtf8(), website);
        panels::OpenedLinks opened;
        AboutPanel* panel = openPanel();
        // The press has to be seen to trigger, or the empty list below could simply mean that the
        // tap missed.
        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnWeb"))));
        QVERIFY(opened.urls.isEmpty());
        QVERIFY(panel->scene());
    }

    void firstEntryAnimatedLaterOnesAtOnce() {
        AppHarness run;
        QVERIFY(panels::openHome(run));
        AboutPanel* first = openPanel(false);
        Timeline* entry = panels::entryOf(first);
        QVERIFY(entry);
        // Four default lengths, turned into whole milliseconds: a default of 0.5 would give 2000.
        QCOMPARE(entry->duration(), qRound(4 * EntryAnimations::DEFAULT_DURATION * 1000));
        for (const char* key : {"btnOk", "btnWeb", "btnEml"})
            QVERIFY(!actionOf(first->child(QString::fromLatin1(key)))->isActive());
        // Jumps to the end instead of waiting. This makes the keys active and sets the stored
        // about duration to zero, which is why the second panel has no entry timeline.
        entry->setCurrentTime(entry->duration());
        QCOMPARE(AppHarness::current().durations().about, 0.0);
        for (const char* key : {"btnOk", "btnWeb", "btnEml"})
            QVERIFY(actionOf(first->child(QString::fromLatin1(key)))->isActive());
        QVERIFY(tapAndWait(first->child(QStringLiteral("btnOk"))));

        AboutPanel* second = openPanel(false);
        QVERIFY(!panels::entryOf(second));
        QVERIFY(actionOf(second->child(QStringLiteral("btnOk")))->isActive());
    }

    void openedByTheHomeAboutButton_data() {
        QTest::addColumn<QString>("lng");
        QTest::addRow("fa") << "fa";
        QTest::addRow("en") << "en";
    }
    // Goes through home's own button instead of building the panel, so it covers the language
    // passed on, the closing, and home taking presses again.
    void openedByTheHomeAboutButton() {
        QFETCH(QString, lng);
        AppHarness run;
        QVERIFY(panels::openHome(run));
        AppHarness::current().settings().language = lng;
        auto* home = qobject_cast<Home::HomeScreen*>(run.screen());
        AppHarness::tap(home->child(QStringLiteral("btnAbt")));
        // The tap returns before the press has triggered, so the panel appears only after the
        // event loop has run.
        QTRY_VERIFY(home->findChild<AboutPanel>(QStringLiteral("abt")));
        auto* panel = home->findChild<AboutPanel>(QStringLiteral("abt"));
        QCOMPARE(panel->child(QStringLiteral("btnWeb"))->state(), lng);
        QCOMPARE(panel->child(QStringLiteral("hdr"))->state(), lng);
        // The keys are inactive during the first entry, so an OK tapped before its end would not
        // trigger.
        panels::finishEntry(panel);
        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnOk"))));
        QVERIFY(!home->findChild<AboutPanel>(QStringLiteral("abt")));
        QVERIFY(home->isLive());
        // Home takes presses as before: the about button opens a new panel, at once this time.
        AppHarness::tap(home->child(QStringLiteral("btnAbt")));
        QTRY_VERIFY(home->findChild<AboutPanel>(QStringLiteral("abt")));
        QVERIFY(!panels::entryOf(home->findChild<AboutPanel>(QStringLiteral("abt"))));
    }

private:
    // Used only by the tests that call the static builders; those that start an app read the data
    // of its services.
    DataSet m_data;
};

// The class with Q_OBJECT is defined in a source file, so its moc output is included below;
// otherwise its meta-object would be missing at link time.
QTEST_MAIN(TstAbout)
#include "tst_about.moc"
