/*
 * Starts one content server process for the whole test case and sends it HTTP requests through a
 * shared network manager. The data rows check one status per path; faultAndLog makes a path fail
 * on purpose and then reads back what the server logged. initTestCase has to succeed first, since
 * the requests go to the server it starts.
 */
#include "ContentServerProcess.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

// The server the app talks to in tests and in the run command: files, traversal refusal and the
// fault switches that the download tests rely on.
class TestContentServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(QStringLiteral(MIRVALE_CONTENT_DIR "/news/NwsMV40.txt")),
                 "generate the content folder first (scripts/content.sh)");
        QVERIFY(m_server.start());
    }

    void get_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addRow("recording") << "/Audio-quran/_qaari1/001/Page001.mp3?123" << 200;
        QTest::addRow("reader") << "/Audio-quran/_rookhan2/002/003.mp3" << 200;
        QTest::addRow("update number") << "/upd/mirvale/ver40/num.txt" << 200;
        QTest::addRow("missing") << "/Audio-quran/_qaari1/999/Page999.mp3" << 404;
        // Encoded slashes keep the two dots from being plain path segments that could be resolved
        // before sending, so the 400 has to come from the server.
        QTest::addRow("traversal") << "/news/..%2F..%2Fetc%2Fpasswd" << 400;
    }
    void get() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QNetworkReply* reply = m_nam.get(QNetworkRequest(QUrl(m_server.url(path))));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        if (status == 200)
            QVERIFY(reply->readAll().size() > 0);
        reply->deleteLater();
    }

    void faultAndLog() {
        // The get rows leave requests in the log, and the comparison at the end is exact.
        QVERIFY(m_server.clearLog());
        QVERIFY(m_server.setFault(QStringLiteral("/news/"), QStringLiteral("status=503")));
        QNetworkReply* reply =
            m_nam.get(QNetworkRequest(QUrl(m_server.url(QStringLiteral("/news/NwsMV40.txt?7")))));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
        reply->deleteLater();
        // The log is read after reset(), so a reset must keep it; the faulted request is logged
        // too, with its query.
        QVERIFY(m_server.reset());
        QCOMPARE(m_server.log(), QStringList{QStringLiteral("GET /news/NwsMV40.txt?7")});
    }

private:
    ContentServerProcess m_server;
    QNetworkAccessManager m_nam;
};

QTEST_GUILESS_MAIN(TestContentServer)
#include "tst_contentserver.moc"
