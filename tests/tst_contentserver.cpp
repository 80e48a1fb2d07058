/*
 * Starts one content server process for the whole run and sends it real HTTP requests, comparing
 * status, headers and body with the files on disk. Requests are asynchronous, so the tests spin
 * the event loop until the reply has finished or enough bytes have come in. Faults set with
 * setFault() are state inside the shared server: a test that sets one calls reset() on its way
 * out, or the next test would meet it.
 */
#include "ContentServerProcess.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

// The server the app talks to in tests and in the run command: files, traversal refusal and the
// fault switches that the download tests rely on.
class TestContentServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The content folder is generated beforehand. Checking it here stops the run with the
        // command to use; Qt Test skips the other tests when initTestCase() fails.
        QVERIFY2(QFile::exists(QStringLiteral(MIRVALE_CONTENT_DIR "/news/NwsMV40.txt")),
                 "generate the content folder first (scripts/content.sh)");
        QVERIFY(m_server.start());
    }

    void get_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // The number after the question mark takes no part in finding the file: a path with a
        // query still answers 200.
        QTest::addRow("recording") << "/Audio-quran/_qaari1/001/Page001.mp3?123" << 200;
        QTest::addRow("reader") << "/Audio-quran/_rookhan2/002/003.mp3" << 200;
        QTest::addRow("update number") << "/upd/mirvale/ver40/num.txt" << 200;
        QTest::addRow("missing") << "/Audio-quran/_qaari1/999/Page999.mp3" << 404;
        // The slashes are percent-encoded, so the dots reach the server inside one path segment.
        // 400 tells this refusal apart from the 404 of a file that is not there.
        QTest::addRow("traversal") << "/news/..%2F..%2Fetc%2Fpasswd" << 400;
    }
    void get() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QNetworkReply* reply = m_nam.get(QNetworkRequest(QUrl(m_server.url(path))));
        // The reply finishes from the event loop, which does not run between get() and this line,
        // so the signal cannot be missed.
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        // Without any HTTP answer the attribute is unset and reads as 0, so a refused connection
        // fails here too.
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        if (status == 200)
            QVERIFY(reply->readAll().size() > 0);
        reply->deleteLater();
    }

    // Byte ranges: the slice with 206 and its Content-Range, 416 past the end, the whole file
    // for what the server does not serve, and for every range while norange is set.
    void range_data() {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first"); // -1: the whole file
        QTest::addColumn<qint64>("last");  // from the end when negative
        QTest::addRow("from a byte on") << "bytes=1000-"
                                        << "" << 206 << qint64(1000) << qint64(-1);
        QTest::addRow("a slice") << "bytes=10-19"
                                 << "" << 206 << qint64(10) << qint64(19);
        // A negative first counts from the end: of a 5000-byte file this asks for bytes 4900 to
        // 4999.
        QTest::addRow("the last bytes") << "bytes=-100"
                                        << "" << 206 << qint64(-100) << qint64(-1);
        QTest::addRow("past the end") << "bytes=99999999-"
                                      << "" << 416 << qint64(0) << qint64(0);
        QTest::addRow("several ranges") << "bytes=0-1,5-9"
                                        << "" << 200 << qint64(-1) << qint64(0);
        // Here the fault makes the server answer as one that knows no ranges: 200 and everything,
        // although only a part was asked for.
        QTest::addRow("ranges ignored") << "bytes=1000-"
                                        << "norange=1" << 200 << qint64(-1) << qint64(0);
    }
    void range() {
        QFETCH(QString, range);
        QFETCH(QString, fault);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        const QString path = QStringLiteral("/Audio-quran/_qaari1/002/Page003.mp3");
        // Taken from the server's own root, so the expected bytes are those of the file it serves.
        QFile file(m_server.root() + path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        const qint64 size = whole.size();
        if (!fault.isEmpty())
            QVERIFY(m_server.setFault(path, fault));
        QNetworkRequest request{QUrl(m_server.url(path + QStringLiteral("?5")))};
        request.setRawHeader("Range", range.toLatin1());
        QNetworkReply* reply = m_nam.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        // Reset comes before the comparisons: a failing QCOMPARE leaves the function at once and
        // would leave the fault set for the next row. The finished reply already holds its body.
        QVERIFY(m_server.reset());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        const QByteArray body = reply->readAll();
        const QByteArray named = reply->rawHeader("Content-Range");
        reply->deleteLater();
        if (status == 416) {
            // With no slice to name, the header gives a star and the full size, from which a
            // client can tell how much there is.
            QCOMPARE(named, "bytes */" + QByteArray::number(size));
            return;
        }
        if (first == -1) {
            QVERIFY(body == whole);
            QVERIFY(named.isEmpty());
            return;
        }
        const qint64 from = first < 0 ? size + first : first;
        const qint64 to = last < 0 ? size - 1 : last;
        // Both ends of a range are included, hence the + 1: 10-19 is mid(10, 10), ten bytes.
        QVERIFY(body == whole.mid(from, to - from + 1));
        QCOMPARE(named, "bytes " + QByteArray::number(from) + '-' + QByteArray::number(to) + '/' +
                            QByteArray::number(size));
    }

    void faultAndLog() {
        // The log is emptied first and read after reset(), so the comparison also shows that
        // reset() keeps the log and that the calls steering the server are not written to it. The
        // logged line keeps the query.
        QVERIFY(m_server.clearLog());
        // The fault is given for a folder and applies to the files below it.
        QVERIFY(m_server.setFault(QStringLiteral("/news/"), QStringLiteral("status=503")));
        QNetworkReply* reply =
            m_nam.get(QNetworkRequest(QUrl(m_server.url(QStringLiteral("/news/NwsMV40.txt?7")))));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
        reply->deleteLater();
        QVERIFY(m_server.reset());
        QCOMPARE(m_server.log(), QStringList{QStringLiteral("GET /news/NwsMV40.txt?7")});
    }

    // The body switches: what arrives, and how it is framed.
    void bodyFaults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<qint64>("size"); // of the body; -1: the file's own
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("starts"); // the body's start; empty: the file's
        QTest::addColumn<bool>("length");       // a Content-Length is sent
        QTest::addRow("chunked") << "chunked=1" << qint64(-1) << QByteArray("audio/mpeg")
                                 << QByteArray() << false;
        QTest::addRow("huge") << "huge=3000000" << qint64(3000000) << QByteArray("audio/mpeg")
                              << QByteArray() << true;
        QTest::addRow("huge, chunked") << "huge=3000000&chunked=1" << qint64(3000000)
                                       << QByteArray("audio/mpeg") << QByteArray() << false;
        QTest::addRow("wrong type")
            << "type=text/html" << qint64(-1) << QByteArray("text/html") << QByteArray() << true;
        // Size -2 matches neither branch of the size check, so the page may have any length. The
        // type still says audio: only the first bytes give the page away.
        QTest::addRow("an HTML page") << "body=html" << qint64(-2) << QByteArray("audio/mpeg")
                                      << QByteArray("<!DOCTYPE html>") << true;
    }
    void bodyFaults() {
        QFETCH(QString, fault);
        QFETCH(qint64, size);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, starts);
        QFETCH(bool, length);
        const QString path = QStringLiteral("/Audio-quran/_qaari1/001/Page001.mp3");
        QFile file(QStringLiteral(MIRVALE_CONTENT_DIR) + path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray own = file.readAll();
        QVERIFY(m_server.setFault(QStringLiteral("/Audio-quran/"), fault));
        QNetworkReply* reply = m_nam.get(QNetworkRequest(QUrl(m_server.url(path))));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        QVERIFY(m_server.reset());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        const QByteArray body = reply->readAll();
        QCOMPARE(reply->rawHeader("Content-Type"), type);
        QCOMPARE(reply->hasRawHeader("Content-Length"), length);
        if (size == -1)
            QCOMPARE(body, own);
        else if (size >= 0)
            QCOMPARE(body.size(), size);
        // A huge body is the file over and over.
        if (size > own.size())
            QCOMPARE(body.mid(own.size(), own.size()), own);
        // Every array starts with an empty one, so an empty column is replaced by the file's first
        // 1000 bytes to keep the check meaningful.
        QVERIFY(body.startsWith(starts.isEmpty() ? own.left(1000) : starts));
        reply->deleteLater();
    }

    // An endless body goes on for as long as it is read.
    void endlessBody_data() {
        QTest::addColumn<QString>("fault");
        QTest::addRow("chunked") << "chunked=1&endless=1";
        QTest::addRow("without a length") << "endless=1";
    }
    void endlessBody() {
        QFETCH(QString, fault);
        QVERIFY(m_server.setFault(QStringLiteral("/upd/"), fault));
        QNetworkReply* reply =
            m_nam.get(QNetworkRequest(QUrl(m_server.url(QStringLiteral("/upd/none.zip")))));
        qint64 received = 0;
        // Reading at each signal keeps the endless body from piling up in the reply's buffer.
        connect(reply, &QNetworkReply::readyRead, this,
                [&received, reply] { received += reply->readAll().size(); });
        // 20 << 20 is 20971520 bytes. The reply must still be unfinished after that many, so a
        // body that is merely long does not pass unless it is longer still.
        QTRY_VERIFY_WITH_TIMEOUT(received > (20 << 20), 30000);
        QVERIFY(!reply->isFinished());
        // The body never ends by itself; aborting stops the transfer before the counter that the
        // lambda refers to goes out of scope.
        reply->abort();
        reply->deleteLater();
        QVERIFY(m_server.reset());
    }

private:
    // Members are destroyed in reverse order, so the network manager goes before the server its
    // connections lead to.
    ContentServerProcess m_server;
    QNetworkAccessManager m_nam;
};

QTEST_GUILESS_MAIN(TestContentServer)
#include "tst_contentserver.moc"
