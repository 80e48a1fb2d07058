#pragma once

#include "services/UpdateArchive.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ContentUrls;
class HttpGet;

// The data update: the once-per-run online check, and the install at the next start of an
// archive that the check downloaded.
class Updater : public QObject {
    Q_OBJECT
public:
    explicit Updater(const ContentUrls& urls, QObject* parent = nullptr);
    ~Updater() override;

    // Reads the update log and installs the archive an earlier run downloaded, if it holds a
    // newer set; synchronous. On failure nothing of the update is left in force and the log
    // keeps its numbers.
    void installPending();
    // Starts the online check; returns at once. Only the first call in a run does anything.
    void check();
    // Whether the check is still waiting for the server or writing its files.
    bool checking() const { return !m_request.isNull(); }
    // Whether the check of this run has been started.
    bool tried() const { return m_tried; }

    int installedNumber() const {
        return m_installedNumber;
    } // the installed set, from the update log
    int downloadedNumber() const {
        return m_downloadedNumber;
    } // the downloaded set, from the update log

    // Responses larger than this fail; the archive is held in memory whole.
    qint64 maxDownloadBytes = 64LL << 20;
    // The longest wait for the connection or for the next bytes of a response.
    int timeoutMs = 20000;
    // The longest the fetch of the set number, and of the archive, may take.
    int numberDeadlineMs = 60000;
    int deadlineMs = 10 * 60 * 1000;
    qint64 maxNumberBytes = 4096;
    // The unpacking of the archive, with its bounds.
    UpdateArchive& zip() { return m_zip; }

    // A set number as the server or the log writes it; anything else counts as 0.
    static int number(const QString& text);

signals:
    // The check ended: nothing newer, a new archive saved, or a failure (logged).
    void checkFinished();

private:
    void tryToSet();
    bool install();
    void numLoaded(const QByteArray& bytes);
    void zipLoaded(const QByteArray& bytes);
    void fetch(const QString& file, void (Updater::*done)(const QByteArray&));
    void onError(const QString& error);

    const ContentUrls& m_urls;
    UpdateArchive m_zip;
    QPointer<HttpGet> m_request;
    bool m_tried = false;
    int m_installedNumber = 0;
    int m_downloadedNumber = 0;
    int m_serverNumber = 0;
};
