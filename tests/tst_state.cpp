// The settings and the last position on their own, on a real temporary storage folder.
#include "services/LastPosition.h"
#include "services/Selection.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Paths are relative to the storage root; TempStorage turns them into full ones with path().
const QString STN = QStringLiteral("MV4_0/stn.txt");
const QString EXT = QStringLiteral("MV4_0/ext.txt");
// The fallback for the five stored fields, in file order: language, textLanguage, persianReader,
// textSize, reciter. Joined with commas it is also what a first load writes.
const QStringList START = {"fa", "ar", "1", "m", "1"};

// The file's inode: a whole-file write puts a new file in the old one's place.
ino_t inode(const QString& file) {
    // A failed stat yields 0, so a file that is missing on one side of a comparison counts as
    // changed. Comparing inodes shows a rewrite even when the bytes stay the same, which comparing
    // contents could not.
    struct stat info {};
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

// Each case builds its own TempStorage before it touches Settings or LastPosition, so no case sees
// another's files. The slots ending in _data supply the rows for the slot of the same name, which
// QtTest then runs once per row.
class TstState : public QObject {
    Q_OBJECT
private slots:
    void settingsLoad_data();
    void settingsLoad();
    void settingsFirstLoadStoresWhatItHolds();
    void settingsSaveStoresTheFiveFields();
    void settingsSaveIfChanged_data();
    void settingsSaveIfChanged();

    void positionLoad_data();
    void positionLoad();
    void positionFirstLoadCreatesAnEmptyFile();
    void positionSave();
    void positionSaveIfChanged_data();
    void positionSaveIfChanged();
};

void TstState::settingsLoad_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("fields");
    QTest::addRow("all five") << QByteArray("en,fa,5,s,2")
                              << QStringList{"en", "fa", "5", "s", "2"};
    QTest::addRow("blanks and a line end")
        << QByteArray(" en , en ,2,l,3\n") << QStringList{"en", "en", "2", "l", "3"};
    // Missing fields take their START value one by one: "en,fa" keeps its two languages and gets
    // 1, m, 1 for the rest.
    QTest::addRow("too few fields")
        << QByteArray("en,fa") << QStringList{"en", "fa", "1", "m", "1"};
    // Here each of the five values is checked against its own list and fails, so the result is
    // START as a whole.
    QTest::addRow("values outside their lists") << QByteArray("de,xx,9,xl,0") << START;
    QTest::addRow("empty file") << QByteArray() << START;
    QTest::addRow("extra field") << QByteArray("en,ar,4,l,3,extra")
                                 << QStringList{"en", "ar", "4", "l", "3"};
    // The explicit length 4 is needed because the bytes contain a zero, at which the constructor
    // would otherwise stop.
    QTest::addRow("not text") << QByteArray("\xff\xfe\x00\x01", 4) << START;
}

// Whatever the file holds, every field ends inside its list; the file is only read.
void TstState::settingsLoad() {
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, fields);
    TempStorage storage;
    storage.write(STN, stored);
    Settings settings;
    // The values set before loading differ from START, so the rows that expect START prove that
    // load() replaces them. With "en,fa" stored, the textSize "l" set here has to come back as
    // "m".
    settings.language = QStringLiteral("en");
    settings.textSize = QStringLiteral("l");
    settings.audioMode = QStringLiteral("pge");
    settings.speed = QStringLiteral("f");
    settings.load();
    QCOMPARE(settings.stored(), fields);
    QCOMPARE((QStringList{settings.language, settings.textLanguage, settings.persianReader,
                          settings.textSize, settings.reciter}),
             fields);
    // The audio mode and the speed are not stored: loading leaves them as they were.
    QCOMPARE(settings.audioMode, QStringLiteral("pge"));
    QCOMPARE(settings.speed, QStringLiteral("f"));
    // Even when fields were replaced by fallbacks, the bytes on disk stay as they were; repairing
    // them is left to a later save.
    QCOMPARE(storage.read(STN), stored);
}

void TstState::settingsFirstLoadStoresWhatItHolds() {
    TempStorage storage;
    {
        Settings settings;
        settings.load();
        QCOMPARE(settings.stored(), START);
        QCOMPARE(storage.read(STN), QByteArray("fa,ar,1,m,1"));
    }
    // With no file there is nothing to fall back from, so values set beforehand survive the load
    // and are stored: "en" and "3" end up in "fa,en,1,m,3". Compare settingsLoad(), where a file
    // that exists but is empty resets them.
    TempStorage other;
    Settings settings;
    settings.textLanguage = QStringLiteral("en");
    settings.reciter = QStringLiteral("3");
    settings.load();
    QCOMPARE(other.read(STN), QByteArray("fa,en,1,m,3"));
    QCOMPARE(settings.textLanguage, QStringLiteral("en"));
}

void TstState::settingsSaveStoresTheFiveFields() {
    TempStorage storage;
    storage.write(STN, "fa,ar,1,m,1");
    Settings settings;
    settings.load();
    settings.language = QStringLiteral("en");
    settings.textLanguage = QStringLiteral("fa");
    settings.persianReader = QStringLiteral("3");
    settings.textSize = QStringLiteral("l");
    settings.reciter = QStringLiteral("2");
    // Both are changed as well, to show that save() leaves them out: the file gets five fields,
    // not seven.
    settings.audioMode = QStringLiteral("pge");
    settings.speed = QStringLiteral("f");
    settings.save();
    QCOMPARE(storage.read(STN), QByteArray("en,fa,3,l,2"));

    // A new run reads them back.
    Settings next;
    next.load();
    QCOMPARE(next.stored(), (QStringList{"en", "fa", "3", "l", "2"}));
    // A fresh object still has its own starting values for these two, although the saved one held
    // "pge" and "f".
    QCOMPARE(next.audioMode, QStringLiteral("con"));
    QCOMPARE(next.speed, QStringLiteral("r"));
}

void TstState::settingsSaveIfChanged_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("lng");
    QTest::addColumn<bool>("written");
    QTest::addRow("same values") << QByteArray("en,ar,1,m,1") << "en" << false;
    QTest::addRow("language changed") << QByteArray("fa,ar,1,m,1") << "en" << true;
    // The parsed fields equal the stored ones, but the text on disk has a leading blank and a line
    // end. That difference alone has to cause a write, which brings the file into the plain comma
    // form.
    QTest::addRow("same values in another spelling")
        << QByteArray(" en,ar,1,m,1\n") << "en" << true;
}

void TstState::settingsSaveIfChanged() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, lng);
    QFETCH(bool, written);
    TempStorage storage;
    storage.write(STN, stored);
    Settings settings;
    settings.load();
    settings.language = lng;
    // Taken after load(), so that only a write by saveIfChanged() can alter the result.
    const ino_t before = inode(storage.path(STN));
    settings.saveIfChanged();
    QCOMPARE(inode(storage.path(STN)) != before, written);
    QCOMPARE(storage.read(STN),
             written ? settings.stored().join(QLatin1Char(',')).toUtf8() : stored);
}

void TstState::positionLoad_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<uint>("chp");
    QTest::addColumn<uint>("pge");
    QTest::addRow("chapter and page") << QByteArray("36,3") << 36u << 3u;
    QTest::addRow("empty file") << QByteArray() << 0u << 0u;
    // The numbers are read independently, and one that is absent or unreadable becomes 0. So "3x"
    // gives 0 rather than 3, and in "-1,2" the bad chapter does not cost the page its 2.
    QTest::addRow("one number") << QByteArray("36") << 36u << 0u;
    QTest::addRow("blanks and a line end") << QByteArray("7 ,2\n") << 7u << 2u;
    QTest::addRow("garbage") << QByteArray("abc,3x") << 0u << 0u;
    QTest::addRow("negative") << QByteArray("-1,2") << 0u << 2u;
}

void TstState::positionLoad() {
    QFETCH(QByteArray, stored);
    QFETCH(uint, chp);
    QFETCH(uint, pge);
    TempStorage storage;
    storage.write(EXT, stored);
    Selection selection;
    // 99 appears in no row, so an expected 0 can only come from load() having set it.
    selection.chapter = 99;
    selection.page = 99;
    LastPosition position(selection);
    position.load();
    QCOMPARE(selection.chapter, chp);
    QCOMPARE(selection.page, pge);
    QCOMPARE(storage.read(EXT), stored);
}

void TstState::positionFirstLoadCreatesAnEmptyFile() {
    TempStorage storage;
    Selection selection;
    LastPosition position(selection);
    position.load();
    // Unlike the settings, a first load stores no values here, just an empty file, which reads
    // back as 0 and 0.
    QVERIFY(QFileInfo::exists(storage.path(EXT)));
    QCOMPARE(storage.read(EXT), QByteArray());
    QCOMPARE(selection.chapter, 0u);
    QCOMPARE(selection.page, 0u);
}

void TstState::positionSave() {
    TempStorage storage;
    Selection selection;
    LastPosition position(selection);
    position.load();
    // The position works on the caller's Selection: load() fills it and save() reads it, so
    // changes made in between are picked up without another call.
    selection.chapter = 36;
    selection.page = 3;
    position.save();
    QCOMPARE(storage.read(EXT), QByteArray("36,3"));

    Selection next;
    // A temporary is enough, because the loaded numbers land in next and outlive it.
    LastPosition(next).load();
    QCOMPARE(next.chapter, 36u);
    QCOMPARE(next.page, 3u);
}

void TstState::positionSaveIfChanged_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<uint>("chp");
    QTest::addColumn<uint>("pge");
    QTest::addColumn<QByteArray>("after");
    // Nothing chosen and chapter 1, page 1 show the same.
    QTest::addRow("first run untouched") << QByteArray() << 0u << 0u << QByteArray();
    // An empty file loads as 0,0; moving to 1,1 must not count as a change, so the file stays
    // empty.
    QTest::addRow("first run on 1:1") << QByteArray() << 1u << 1u << QByteArray();
    QTest::addRow("first run moved") << QByteArray() << 2u << 1u << QByteArray("2,1");
    QTest::addRow("same page") << QByteArray("36,3") << 36u << 3u << QByteArray("36,3");
    QTest::addRow("next page") << QByteArray("36,3") << 36u << 4u << QByteArray("36,4");
    // Here 1,1 does differ from the stored 36,3 and has to be written; the exception holds only
    // against an empty position.
    QTest::addRow("back to 1:1") << QByteArray("36,3") << 1u << 1u << QByteArray("1,1");
}

void TstState::positionSaveIfChanged() {
    QFETCH(QByteArray, stored);
    QFETCH(uint, chp);
    QFETCH(uint, pge);
    QFETCH(QByteArray, after);
    TempStorage storage;
    storage.write(EXT, stored);
    Selection selection;
    LastPosition position(selection);
    position.load();
    selection.chapter = chp;
    selection.page = pge;
    const ino_t before = inode(storage.path(EXT));
    position.saveIfChanged();
    QCOMPARE(storage.read(EXT), after);
    // The file may be replaced only in rows where the expected content differs from the stored
    // one; an unneeded rewrite fails here though the bytes match.
    QCOMPARE(inode(storage.path(EXT)) != before, after != stored);
}

// No case needs a window, so the guiless main is enough. The moc include has to follow the class,
// since Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TstState)
#include "tst_state.moc"
