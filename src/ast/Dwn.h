#pragma once

#include <QString>

class ContentUrls;
class HttpGet;
class Selection;
class Settings;

// One recording download at a time into a slot file. A main download (`ply`) shows its progress
// (`prg`) and failure in the player's cover and starts playback once saved; a prefetch fetches the
// page `nxt` pages after the selected one silently and makes its slot the one to play next.
class Dwn {
public:
    // Set by the player's destroy: the download in flight shows, saves and changes nothing more.
    static bool forceStop;
    // Connect and transfer time-out in milliseconds: the longest wait for the next bytes.
    static int timeoutMs;
    // The recordings' addresses, of the services that run the player.
    static const ContentUrls* urls;

    static void start(const QString& nme, bool ply, bool prg, int nxt, const Selection& selection,
                      const Settings& settings);
    static void close();

    // A download is in flight for this chapter page.
    static bool isFetching(int chp, int pge);
    // Turns the prefetch in flight into the main download: its progress and failure show in the
    // cover and playback starts once it is saved.
    static void promote();
    static QString slot() { return _nme; }

private:
    static void onProgress(qint64 received, qint64 total);
    static void onFinished();
    static void fail(const QString& why);
    static void saved();

    static QString _nme;
    static bool _ply;
    static bool _prg;
    static QString _url;
    static int _chp;
    static int _pge;
    static HttpGet* _get;
};
