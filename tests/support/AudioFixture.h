#pragma once

#include "AppHarness.h"
#include "ContentServerProcess.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

class Recitation;
class Node;
namespace Reading {
class ReadingScreen;
}

// A run of the app against the content server, driven from the home screen into the reading
// screen with its entry animations cut short.
class AudioFixture {
public:
    explicit AudioFixture(const QString& contentRoot = QString());
    ~AudioFixture();

    // Starts the server and the app and waits for the home screen; false when one fails.
    bool start();
    // The home screen's OK button on chapter page `pge` of chapter `chp`; waits until the
    // reading screen has come alive.
    Reading::ReadingScreen* enter(int chp, int pge);
    // The back button, and the new home screen coming alive.
    bool leave();
    Reading::ReadingScreen* shw() const;
    Node* part(const QString& name) const;
    template <class T> T* part(const QString& name) const { return qobject_cast<T*>(part(name)); }
    // A finger on a part: press and release at its centre.
    void tap(const QString& name);
    // The run's recitation player.
    Recitation& player() const { return *run.player(); }
    // The cover's text.
    QString cover() const;

    AppHarness run;
    ContentServerProcess server;
};

// Every distinct value a reading takes, in order, looked at every few milliseconds.
class Trail : public QObject {
public:
    explicit Trail(std::function<QString()> read);
    QStringList seen;

private:
    std::function<QString()> m_read;
    QTimer m_timer;
};

// A content folder with very short recordings: `pages` tones of `ms` milliseconds each for
// chapter `chp` of Arabic reciter 1, written by sox and lame. Empty when the tools fail.
QString makeShortContent(QTemporaryDir& dir, int chp, int pages, int ms);
