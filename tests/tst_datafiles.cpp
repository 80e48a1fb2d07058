// Reading data files: XML documents by path below the root, and the queued loader.
#include "platform/FileLoader.h"
#include "platform/XmlDoc.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>
#include <QUrl>

namespace {
// Holds the material for the path rows in one document. The two chp children of the root have
// another element between them, so counting by position must skip siblings of other names, and a
// third chp sits one level deeper to be left out of the count.
const QByteArray kWords = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE word [<!ENTITY app "Mirvale">]>
<word>
    <ayaat>
        <fa>  آیات  </fa>
        <en>
            ver.
        </en>
    </ayaat>
    <taa><en>to</en><fa>تا</fa></taa>
    <blank>   </blank>
    <amp>Q &amp; A</amp>
    <stn>
        <stnFar>
            <stn_3><fa>روخوان 3</fa><en>Reader 3</en><ready>no</ready></stn_3>
        </stnFar>
    </stn>
    <chp><fa>فاتحه</fa><en>Al-Faatiha</en></chp>
    <other/>
    <chp><fa>بقره</fa><en>Al-Baqara</en></chp>
    <mixed>Al-<b>Faa</b><!-- name -->tiha <i>(<u>1</u>)</i></mixed>
    <spaced><a>one</a> <b>two</b>  three  four </spaced>
    <code><![CDATA[<b>&amp;</b>]]></code>
    <cdataSpace><a>x</a><![CDATA[ ]]><b>y</b></cdataSpace>
    <refs>&#1570;&#x06CC;&#x41; &lt;&gt;&quot;&apos;</refs>
    <refSpace><a>x</a>&#32;<b>y</b>&#160;<c>z</c></refSpace>
    <ent>&app; 4.0</ent>
    <p:name>prefixed</p:name>
    <nested><chp><en>not a chapter</en></chp></nested>
</word>
)";

// QVERIFY in a helper leaves only the helper: the calling test is marked as failed but runs on.
// The file is closed, and so flushed, when the function returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

// The XML tests parse bytes in memory. The queue tests write real files into a temporary
// directory, start a loader and wait for its completed signal.
class TstDataFiles : public QObject {
    Q_OBJECT
private slots:
    void xmlPaths_data();
    void xmlPaths();
    void xmlChildrenByPosition();
    void xmlParseErrors_data();
    void xmlParseErrors();

    void queueCompletesOnceWithEveryItem();
    void queueReportsFailuresAndLoadsTheRest();
    void piecesAreTheTextSplitAtTheirSeparator_data();
    void piecesAreTheTextSplitAtTheirSeparator();
    void emptyQueueCompletes();
    void loaderGoneBeforeCompletion();
};

void TstDataFiles::xmlPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addRow("bilingual fa") << "ayaat/fa"
                                  << "آیات";
    QTest::addRow("white space around a text") << "ayaat/en"
                                               << "ver.";
    QTest::addRow("children in the other order") << "taa/fa"
                                                 << "تا";
    QTest::addRow("deep path") << "stn/stnFar/stn_3/ready"
                               << "no";
    QTest::addRow("entity") << "amp"
                            << "Q & A";
    QTest::addRow("white space only") << "blank"
                                      << "";
    QTest::addRow("empty element") << "other"
                                   << "";
    // A missing element reads the same as one without text, so the text alone cannot tell a caller
    // which of the two it met.
    QTest::addRow("missing element") << "nothing"
                                     << "";
    QTest::addRow("missing child") << "ayaat/ar"
                                   << "";
    QTest::addRow("below a missing element") << "nothing/fa"
                                             << "";
    QTest::addRow("the root's own name does not count") << "word/ayaat/fa"
                                                        << "";
    QTest::addRow("first of several") << "chp/en"
                                      << "Al-Faatiha";
    // The comment inside the element vanishes and the pieces join in order: "Al-", "Faa", "tiha ",
    // "(", "1", ")".
    QTest::addRow("nested text in document order") << "mixed"
                                                   << "Al-Faatiha (1)";
    QTest::addRow("nested text of an inner element") << "mixed/i"
                                                     << "(1)";
    // The single space between the two children is dropped as a run of nothing but white space.
    // The run "  three  four " has words in it, so its inner and leading spaces stay, and only the
    // end of the whole text is trimmed.
    QTest::addRow("white space between children dropped, inside a text kept")
        << "spaced"
        << "onetwo  three  four";
    QTest::addRow("CDATA is text") << "code"
                                   << "<b>&amp;</b>";
    QTest::addRow("CDATA of white space is kept") << "cdataSpace"
                                                  << "x y";
    // Decimal and hexadecimal forms are mixed: 1570 is hexadecimal 622, the letter alef with
    // madda.
    QTest::addRow("character references") << "refs"
                                          << "آیA <>\"'";
    // Both the plain space and the no-break space (160) count as white space here, unlike a space
    // in a CDATA section, which is kept.
    QTest::addRow("spaces written as references between children dropped") << "refSpace"
                                                                           << "xyz";
    QTest::addRow("entity declared in the document type") << "ent"
                                                          << "Mirvale 4.0";
    // The document never declares the prefix p, so the reader has to take the colon as part of the
    // name.
    QTest::addRow("prefixed name without a namespace") << "p:name"
                                                       << "prefixed";
}

void TstDataFiles::xmlPaths() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    XmlDoc doc;
    // A document that was never parsed answers lookups with an empty string, so callers may ask
    // before anything is loaded.
    QVERIFY(doc.isEmpty());
    QCOMPARE(doc.text(path), QString());
    QVERIFY(doc.parse(kWords));
    QVERIFY(!doc.isEmpty());
    QCOMPARE(doc.text(path), text);
}

void TstDataFiles::xmlChildrenByPosition() {
    XmlDoc doc;
    QVERIFY(doc.parse(kWords));
    // Only the root's own children count, not the chp inside <nested>.
    QCOMPARE(doc.childCount("chp"), 2);
    // Positions count from 0. With two chapters, 2 and -1 are both out of range and give an empty
    // string, as a missing language does.
    QCOMPARE(doc.childText("chp", 0, "fa"), QString("فاتحه"));
    QCOMPARE(doc.childText("chp", 1, "en"), QString("Al-Baqara"));
    QCOMPARE(doc.childText("chp", 2, "en"), QString());
    QCOMPARE(doc.childText("chp", -1, "en"), QString());
    QCOMPARE(doc.childText("chp", 0, "ar"), QString());
    QCOMPARE(doc.childCount("nothing"), 0);
    // Lookups of one name do not disturb those of another.
    QCOMPARE(doc.childText("taa", 0, "en"), QString("to"));
    QCOMPARE(doc.childText("chp", 1, "fa"), QString("بقره"));

    // A copy held by the store reads the same; a new parse replaces everything.
    const XmlDoc copy = doc;
    QVERIFY(doc.parse("<quran><chp><en>Yaseen</en></chp></quran>"));
    QCOMPARE(doc.childCount("chp"), 1);
    QCOMPARE(doc.childText("chp", 0, "en"), QString("Yaseen"));
    // The copy still has two chapters after doc went down to one, so a parse must not write into
    // data that a copy shares.
    QCOMPARE(copy.childText("chp", 1, "en"), QString("Al-Baqara"));
    QCOMPARE(copy.childCount("chp"), 2);
    QCOMPARE(copy.text("ayaat/fa"), QString("آیات"));
    QCOMPARE(doc.text("ayaat/fa"), QString());
}

void TstDataFiles::xmlParseErrors_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("cut short") << QByteArray("<word><ayaat><fa>آیات</fa>");
    QTest::addRow("mismatched tags") << QByteArray("<word><a></b></word>");
    QTest::addRow("plain text") << QByteArray("http://127.0.0.1:47311/");
    QTest::addRow("two roots") << QByteArray("<url></url><url></url>");
    // The stream reader itself lets these two through.
    QTest::addRow("two document types") << QByteArray("<!DOCTYPE a><!DOCTYPE a><a/>");
    QTest::addRow("document type inside the root") << QByteArray("<a><!DOCTYPE a></a>");
}

void TstDataFiles::xmlParseErrors() {
    QFETCH(QByteArray, bytes);
    XmlDoc doc;
    // A good document is loaded first so that the end of the test can show that it survived the
    // failed parse.
    QVERIFY(doc.parse("<word><ayaat><fa>آیات</fa></ayaat></word>"));
    QString error;
    QVERIFY(!doc.parse(bytes, &error));
    QVERIFY2(QRegularExpression(R"(^\S.* \(line \d+, column \d+\)$)").match(error).hasMatch(),
             qPrintable(error));
    // A failed parse leaves the earlier document as it was.
    QCOMPARE(doc.text("ayaat/fa"), QString("آیات"));
}

void TstDataFiles::queueCompletesOnceWithEveryItem() {
    QTemporaryDir dir;
    writeFile(dir.filePath("words.xml"), kWords);
    writeFile(dir.filePath("names.txt"), "\xEF\xBB\xBFheading\n1|فاتحه\r\n2|بقره");
    writeFile(dir.filePath("empty.txt"), "");

    FileLoader loader("queue");
    QCOMPARE(loader.objectName(), QString("queue"));
    loader.add("words", dir.filePath("words.xml"), FileLoader::Xml);
    // This item is given as a file URL and the others as plain paths; the loader takes both.
    loader.add("names", QUrl::fromLocalFile(dir.filePath("names.txt")).toString(),
               FileLoader::Text);
    loader.add("empty", dir.filePath("empty.txt"), FileLoader::Text);
    QSignalSpy completed(&loader, &FileLoader::completed);
    loader.start();
    // The second start() must neither queue the reads again nor bring a second completion.
    loader.start();
    QVERIFY(!loader.isDone()); // the completion is an event of its own, never inside start()
    QVERIFY(completed.wait(10000));
    // Letting the pool run dry and then delivering pending events gives a second completion time
    // to arrive; counting straight after the wait could miss it.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(completed.count(), 1);
    QVERIFY(loader.isDone());
    QVERIFY(loader.failures().isEmpty());
    QCOMPARE(loader.xml("words").text("ayaat/en"), QString("ver."));
    // The carriage return stays: the loader leaves line ends as they are, so whoever splits the
    // text has to trim the lines.
    QCOMPARE(loader.text("names").split('\n').value(1), QString("1|فاتحه\r"));
    QCOMPARE(loader.text("names").split('\n').value(2), QString("2|بقره"));
    // An empty file counts as loaded, with an empty text and no entry among the failures.
    QCOMPARE(loader.text("empty"), QString(""));
}

void TstDataFiles::queueReportsFailuresAndLoadsTheRest() {
    QTemporaryDir dir;
    writeFile(dir.filePath("good.txt"), "7\n5,16");
    writeFile(dir.filePath("bad.xml"), "<word><ayaat>");
    FileLoader loader("queue");
    loader.add("missing", dir.filePath("none.xml"), FileLoader::Xml);
    loader.add("bad", dir.filePath("bad.xml"), FileLoader::Xml);
    loader.add("good", dir.filePath("good.txt"), FileLoader::Text);
    QSignalSpy completed(&loader, &FileLoader::completed);
    // The two patterns name different files, so the reads may fail in either order.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Read ERR! .*none\\.xml"));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Read ERR! .*bad\\.xml"));
    loader.start();
    QVERIFY(completed.wait(10000));
    QCOMPARE(completed.count(), 1);
    QCOMPARE(loader.failures().size(), 2);
    // Failures are keyed by the name given to add(), and the message names the file.
    QVERIFY(loader.failures().value("missing").contains("none.xml"));
    QVERIFY(loader.failures().value("bad").contains("bad.xml"));
    QCOMPARE(loader.text("good"), QString("7\n5,16"));
    // The elements read before the break are not handed out: a failed item gives an empty
    // document.
    QVERIFY(loader.xml("bad").isEmpty());
}

void TstDataFiles::piecesAreTheTextSplitAtTheirSeparator_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    // At @ the text "@@a@@\n\n" makes five pieces, of which only the third and the last are not
    // empty; an empty file makes one empty piece. The broken sequence puts a separator between the
    // two bytes of one letter, where splitting before decoding could differ from splitting after
    // it. The last literal is divided because a b right after \x84 would be read as another
    // hexadecimal digit.
    const QList<QByteArray> texts = {
        "@بِسْمِ ٱللَّهِ@ذَٰلِكَ ٱلْكِتَـٰبُ@",
        "\xEF\xBB\xBFheading@1|فاتحه\r\n@2\n3",
        "@@a@@\n\n",
        "one piece, \xD9\x84 only",
        "a\xD9@\x84\n\x84"
        "b",
        "",
    };
    const QStringList names = {"chapters",     "byte order mark", "empty pieces",
                               "no separator", "broken sequence", "empty file"};
    for (int i = 0; i < texts.size(); ++i) {
        QTest::addRow("%s at @", qPrintable(names[i])) << texts[i] << int(FileLoader::Pieces);
        QTest::addRow("%s in lines", qPrintable(names[i])) << texts[i] << int(FileLoader::Lines);
    }
}

void TstDataFiles::piecesAreTheTextSplitAtTheirSeparator() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QTemporaryDir dir;
    writeFile(dir.filePath("text.txt"), bytes);
    FileLoader loader("queue");
    loader.add("text", dir.filePath("text.txt"), FileLoader::Kind(kind));
    QSignalSpy completed(&loader, &FileLoader::completed);
    loader.start();
    QVERIFY(completed.wait(10000));
    QVERIFY(loader.failures().isEmpty());
    // The expected list comes from decoding the whole file and splitting it afterwards, so the
    // loader may work in another order only if the result is the same.
    if (kind == FileLoader::Pieces)
        QCOMPARE(loader.pieces("text"), QString::fromUtf8(bytes).split(QLatin1Char('@')));
    else
        QCOMPARE(loader.lines("text"), QString::fromUtf8(bytes).split(QLatin1Char('\n')));
}

void TstDataFiles::emptyQueueCompletes() {
    FileLoader loader("queue");
    QSignalSpy completed(&loader, &FileLoader::completed);
    // wait() counts only signals that arrive after it is called, so the completion must come from
    // the event loop here too and not from inside start().
    loader.start();
    QVERIFY(completed.wait(10000));
    QCOMPARE(completed.count(), 1);
}

void TstDataFiles::loaderGoneBeforeCompletion() {
    QTemporaryDir dir;
    writeFile(dir.filePath("words.xml"), kWords);
    QPointer<FileLoader> loader = new FileLoader("queue");
    bool completed = false;
    // The test object is the context, so this connection does not depend on the lambda's captures
    // outliving the method: the pending events are delivered below, while the flag still exists.
    connect(loader, &FileLoader::completed, this, [&] { completed = true; });
    loader->add("words", dir.filePath("words.xml"), FileLoader::Xml);
    loader->start();
    // Deleting right after start() leaves the read running or still queued, which is the case this
    // test is after.
    delete loader;
    // The read still running finds nobody to tell, and says nothing.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(!completed);
}

QTEST_GUILESS_MAIN(TstDataFiles)
#include "tst_datafiles.moc"
