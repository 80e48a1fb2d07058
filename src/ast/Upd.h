#pragma once

#include <QString>

class HttpGet;

// The data update: the once-per-run online check, and the install at the next start of an
// archive that the check downloaded.
class Upd {
public:
    static bool tried;
    static int oldNum; // the installed set, from the update log
    static int newNum; // the downloaded set, from the update log
    static int tmpNum; // the server's set, fetched in this run

    // Starts the online check; returns at once. Only the first call in a run does anything.
    static void check();
    // Whether the check is still waiting for the server or writing its files.
    static bool checking();
    // Installs the downloaded archive; synchronous. On failure nothing of the update is left in
    // force and the log keeps its numbers.
    static void tryToSet();

    // Responses larger than this fail; the archive is held in memory whole.
    static qint64 maxDownloadBytes;
    // The longest wait for the connection or for the next bytes of a response.
    static int timeoutMs;

    // A set number as the server or the log writes it; anything else counts as 0.
    static int number(const QString& text);

private:
    static void numLoaded(const QByteArray& bytes);
    static void zipLoaded(const QByteArray& bytes);
    static void fetch(const QString& file, void (*done)(const QByteArray&));
    static void onError(const QString& error);
    static bool install();
};
