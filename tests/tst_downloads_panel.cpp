// The downloads panel as a user meets it: opened from the settings panel by presses, chapters
// chosen and kept from the project's content server, the rows and lines it paints, the storage
// freed again, the own folder's result, and Escape closing it.
#include "AppHarness.h"
#include "AudioFixture.h"
#include "PanelSupport.h"

#include "interface/downloads/DownloadsPanel.h"
#include "interface/settings/SettingsPanel.h"
#include "interface/shell/Screen.h"
#include "platform/PcmPlayer.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include "services/OfflineRecordings.h"
#include "services/Services.h"
#include "services/Settings.h"
#include "TestMain.h"

#include <QAccessible>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGraphicsTextItem>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString VOICE = QStringLiteral("ar1");
constexpr int CHAPTER = 32; // three short pages

QWindow* window() {
    return appWindow()->windowHandle();
}

// Every accessible object below `iface`, depth first, as a screen reader walks them.
QList<QAccessibleInterface*> below(QAccessibleInterface* iface) {
    QList<QAccessibleInterface*> out;
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* c = iface->child(i);
        out << c << below(c);
    }
    return out;
}

QAccessibleInterface* named(QAccessible::Role role, const QString& name,
                            QAccessibleInterface* from) {
    for (QAccessibleInterface* i : below(from)) {
        if (i->role() == role && i->text(QAccessible::Name) == name)
            return i;
    }
    return nullptr;
}
} // namespace

class TstDownloadsPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(!makeShortContent(shortDir, CHAPTER, 3, 700).isEmpty()); }
    void cleanup() {
        if (fix && fix->run.player())
            fix->player().destroy();
        fix.reset();
    }

    void languages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notKept");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("pages");
        QTest::addRow("English") << "en"
                                 << "not kept"
                                 << ": kept"
                                 << "Pages: 3 of 3";
        QTest::addRow("Persian") << "fa"
                                 << "نگه‌داشته نیست"
                                 << ": نگه‌داشته"
                                 << "صفحه‌ها: 3 از 3";
    }

    // A chosen chapter is kept: its row and the lines under the list say so, in the interface
    // language, and the pages lie in storage. Removing it frees the storage again.
    void keepAndRemoveAChosenChapter_data() { languages_data(); }
    void keepAndRemoveAChosenChapter() {
        QFETCH(QString, language);
        QFETCH(QString, notKept);
        QFETCH(QString, kept);
        QFETCH(QString, pages);
        DownloadsPanel* panel = open(language);
        QVERIFY(panel);
        QVERIFY2(panel->rowText(CHAPTER).endsWith(notKept), qPrintable(panel->rowText(CHAPTER)));
        // Western digits, as everywhere in the app.
        QVERIFY2(panel->rowText(CHAPTER).startsWith(QStringLiteral("32 ")),
                 qPrintable(panel->rowText(CHAPTER)));
        tapRow(panel, CHAPTER);
        QTRY_VERIFY(panel->isChosen(CHAPTER));
        QElapsedTimer clock;
        clock.start();
        tap(panel, QStringLiteral("btnKep"));
        QTRY_VERIFY_WITH_TIMEOUT(panel->rowText(CHAPTER).endsWith(kept), 20000);
        QTRY_VERIFY(panel->progressText().startsWith(pages));
        QCOMPARE(panel->barShare(), 1.0);
        QVERIFY(!panel->isChosen(CHAPTER));
        // The other rows stay as they were.
        QVERIFY(panel->rowText(CHAPTER + 1).endsWith(notKept));
        QCOMPARE(offline().keptPages(VOICE, CHAPTER), 3);
        // The figures are painted anew a few times a second at most, however many pages come.
        QVERIFY(panel->repaints() <= 2 + clock.elapsed() / DownloadsPanel::REPAINT_MS + 1);

        const QString storageBefore = panel->storageText();
        tapRow(panel, CHAPTER);
        QTRY_VERIFY(panel->isChosen(CHAPTER));
        tap(panel, QStringLiteral("btnDel"));
        QTRY_VERIFY(panel->rowText(CHAPTER).endsWith(notKept));
        QVERIFY(panel->storageText() != storageBefore);
        QCOMPARE(offline().progress().bytesKept, 0);
        QDirIterator files(fix->run.storage().root() + QLatin1Char('/') + OfflineRecordings::KEPT,
                           QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(!files.hasNext());
        QCOMPARE(offline().keptFile(VOICE, CHAPTER, 1), QString());
    }

    // Part of the way, the bar is filled from where the interface's lines start: from the
    // right in Persian, from the left in English.
    void barFillsFromTheLinesStart_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("fromRight");
        QTest::addRow("English") << "en" << false;
        QTest::addRow("Persian") << "fa" << true;
    }
    void barFillsFromTheLinesStart() {
        QFETCH(QString, language);
        QFETCH(bool, fromRight);
        DownloadsPanel* panel = open(language);
        QVERIFY(panel);
        tapRow(panel, CHAPTER);
        QTRY_VERIFY(panel->isChosen(CHAPTER));
        tap(panel, QStringLiteral("btnKep"));
        QTRY_COMPARE_WITH_TIMEOUT(offline().keptPages(VOICE, CHAPTER), 3, 20000);
        // The next chapter asked for while paused: the bar stands part of the way.
        tap(panel, QStringLiteral("btnPse"));
        QTRY_VERIFY(offline().isPaused());
        tapRow(panel, CHAPTER + 1);
        QTRY_VERIFY(panel->isChosen(CHAPTER + 1));
        tap(panel, QStringLiteral("btnKep"));
        QTRY_VERIFY(panel->barShare() > 0.1 && panel->barShare() < 0.5);
        QTRY_VERIFY(!panel->progressText().contains(QChar(0x06f3))); // no Persian three
        QTRY_VERIFY(panel->progressText().contains(QStringLiteral("3")));
        const QImage bar = shownPixels(panel->bar(), panel->bar()->rect());
        QVERIFY(bar.width() > 40);
        // The bar's middle row, its ends inside the frame: filled (dark) or paper.
        auto filled = [&bar](qreal from, qreal to) {
            int dark = 0;
            int all = 0;
            for (int x = int(bar.width() * from); x < int(bar.width() * to); ++x, ++all)
                dark += qGray(bar.pixel(x, bar.height() / 2)) < 100 ? 1 : 0;
            return all > 0 && dark == all;
        };
        auto blank = [&bar](qreal from, qreal to) {
            for (int x = int(bar.width() * from); x < int(bar.width() * to); ++x) {
                if (qGray(bar.pixel(x, bar.height() / 2)) < 180)
                    return false;
            }
            return true;
        };
        QVERIFY2(fromRight ? filled(0.9, 0.98) : filled(0.02, 0.1), "the start is not filled");
        QVERIFY2(fromRight ? blank(0.02, 0.5) : blank(0.5, 0.98), "the end is filled");
    }

    // A folder typed into the entry is checked: the line below tells whether it was taken.
    void ownFolderShowsItsResult_data() {
        QTest::addColumn<bool>("content");
        QTest::addColumn<QString>("shown");
        QTest::addRow("not a recordings folder") << false << "Folder not taken";
        QTest::addRow("the content folder") << true << "This folder is now the voice's source";
    }
    void ownFolderShowsItsResult() {
        QFETCH(bool, content);
        QFETCH(QString, shown);
        DownloadsPanel* panel = open(QStringLiteral("en"));
        QVERIFY(panel);
        QTemporaryDir empty;
        panel->folderEntry()->setPlainText(content ? shortDir.path() : empty.path());
        tap(panel, QStringLiteral("btnOwn"));
        QTRY_VERIFY2(panel->folderText().startsWith(shown), qPrintable(panel->folderText()));
        QCOMPARE(offline().ownFolder(VOICE).isEmpty(), !content);
    }

    // Pause and resume: the key's caption follows, and a paused keep takes no page.
    void pauseHoldsTheFetching() {
        DownloadsPanel* panel = open(QStringLiteral("en"));
        QVERIFY(panel);
        tap(panel, QStringLiteral("btnPse"));
        QTRY_VERIFY(offline().isPaused());
        QTRY_COMPARE(caption(panel, QStringLiteral("btnPse")), QStringLiteral("Resume"));
        tapRow(panel, CHAPTER);
        QTRY_VERIFY(panel->isChosen(CHAPTER));
        tap(panel, QStringLiteral("btnKep"));
        QTRY_VERIFY(panel->progressText().contains(QLatin1String("paused")));
        QCOMPARE(offline().keptPages(VOICE, CHAPTER), 0);
        tap(panel, QStringLiteral("btnPse"));
        QTRY_VERIFY_WITH_TIMEOUT(panel->rowText(CHAPTER).endsWith(QLatin1String(": kept")), 20000);
        QCOMPARE(caption(panel, QStringLiteral("btnPse")), QStringLiteral("Pause"));
    }

    // The player's key opens the panel on the reading screen, for the voice of the text read.
    void openedFromThePlayer_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("voiceKey");
        QTest::addRow("Arabic text") << "ar"
                                     << "ar1"
                                     << "Arabic: ";
        QTest::addRow("Persian text") << "fa"
                                      << "fa1"
                                      << "Persian: ";
    }
    void openedFromThePlayer() {
        QFETCH(QString, text);
        QFETCH(QString, voice);
        QFETCH(QString, voiceKey);
        fix = std::make_unique<AudioFixture>(shortDir.path());
        QVERIFY(fix->start());
        Settings& settings = AppHarness::current().settings();
        settings.language = QStringLiteral("en");
        settings.textLanguage = text;
        settings.persianReader = QStringLiteral("1");
        settings.reciter = QStringLiteral("1");
        QVERIFY(fix->enter(CHAPTER, 1));
        fix->tap(QStringLiteral("btnAud"));
        QTRY_VERIFY(fix->part(QStringLiteral("btnDwn"))->isVisible());
        QTest::qWait(200);
        fix->tap(QStringLiteral("btnDwn"));
        QTRY_VERIFY(fix->part<DownloadsPanel>(QStringLiteral("dwn")));
        auto* panel = fix->part<DownloadsPanel>(QStringLiteral("dwn"));
        QCOMPARE(panel->voice(), voice);
        QVERIFY2(caption(panel, QStringLiteral("btnVce")).startsWith(voiceKey),
                 qPrintable(caption(panel, QStringLiteral("btnVce"))));
        QTest::qWait(100);
        tap(panel, QStringLiteral("btnOk"));
        QTRY_VERIFY(!fix->part(QStringLiteral("dwn")));
    }

    // A screen reader finds the panel by its name, its keys by their captions and each chapter
    // row with its number, name and what is kept, checked while it is chosen.
    void aScreenReaderReadsThePanel() {
        DownloadsPanel* panel = open(QStringLiteral("en"));
        QVERIFY(panel);
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(appWindow());
        QVERIFY(root);
        QAccessibleInterface* dialog =
            named(QAccessible::Dialog, QStringLiteral("Downloads"), root);
        QVERIFY(dialog);
        for (const char* key : {"Keep chosen", "Whole Quran", "Remove chosen", "Pause", "Cancel",
                                "Remove voice", "Own folder", "OK"})
            QVERIFY2(named(QAccessible::Button, QString::fromUtf8(key), dialog), key);
        const QString row = panel->rowText(CHAPTER);
        QVERIFY(row.startsWith(QStringLiteral("32 ")) && row.endsWith(QLatin1String("not kept")));
        QAccessibleInterface* rowItem = named(QAccessible::Button, row, dialog);
        QVERIFY2(rowItem, qPrintable(row));
        QVERIFY(!rowItem->state().checked);
        tapRow(panel, CHAPTER);
        QTRY_VERIFY(panel->isChosen(CHAPTER));
        rowItem = named(QAccessible::Button, row, dialog);
        QVERIFY(rowItem && rowItem->state().checked);
    }

    void escapeCloses() {
        DownloadsPanel* panel = open(QStringLiteral("en"));
        QVERIFY(panel);
        QSignalSpy closed(panel, &DownloadsPanel::closed);
        QVERIFY(window());
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_COMPARE(closed.count(), 1);
    }

private:
    // The home screen's settings key, then the downloads key in the settings panel.
    DownloadsPanel* open(const QString& language) {
        fix = std::make_unique<AudioFixture>(shortDir.path());
        if (!fix->start())
            return nullptr;
        fix->server.setFault(QStringLiteral("/upd/"), QStringLiteral("status=404"));
        Settings& settings = AppHarness::current().settings();
        settings.language = language;
        settings.textLanguage = QStringLiteral("ar");
        settings.reciter = QStringLiteral("1");
        offline().setRetryWait(50);
        Screen* screen = fix->run.screen();
        Node* settingsKey = screen ? screen->findChild<Node>(QStringLiteral("btnStn")) : nullptr;
        if (!settingsKey)
            return nullptr;
        AppHarness::tap(settingsKey);
        SettingsPanel* settingsPanel = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    settingsPanel = screen->findChild<SettingsPanel>(QStringLiteral("appStn"));
                    return settingsPanel != nullptr;
                },
                15000)) {
            qWarning("no settings panel");
            return nullptr;
        }
        panels::finishEntry(settingsPanel);
        if (!QTest::qWaitFor([&] { return settingsPanel->isOpen(); }))
            return nullptr;
        Node* key = settingsPanel->findChild<Node>(QStringLiteral("btnDwn"));
        DownloadsPanel* panel = nullptr;
        AppHarness::tap(key);
        const bool opened = QTest::qWaitFor([&] {
            panel = screen->findChild<DownloadsPanel>(QStringLiteral("dwn"));
            return panel != nullptr;
        });
        if (!opened) {
            qWarning("no downloads panel");
            return nullptr;
        }
        QTest::qWait(100);
        return panel;
    }

    static void tap(DownloadsPanel* panel, const QString& name) {
        AppHarness::tap(panel->findChild<Node>(name));
    }
    // Scrolls the row into sight and taps it.
    static void tapRow(DownloadsPanel* panel, int chapter) {
        panel->list()->scrollTo((chapter - 1) * DownloadsPanel::ROW_HEIGHT);
        QTest::qWait(50);
        AppHarness::tap(panel->findChild<Node>(QStringLiteral("chp%1").arg(chapter)));
    }
    static QString caption(DownloadsPanel* panel, const QString& name) {
        Node* key = panel->findChild<Node>(name);
        for (QGraphicsItem* child : key->childItems()) {
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(child))
                return text->toPlainText();
        }
        return QString();
    }
    OfflineRecordings& offline() { return fix->run.services().offline(); }

    QTemporaryDir shortDir;
    std::unique_ptr<AudioFixture> fix;
};

MIRVALE_PLAYER_TEST_MAIN(TstDownloadsPanel)
#include "tst_downloads_panel.moc"
