#pragma once

#include "AppHarness.h"
#include "ContentServerProcess.h"

#include <QString>
#include <QTemporaryDir>

class StandInShw;

// A run of the app against the content server, with the stand-in reading screen current.
class AudioFixture {
public:
    explicit AudioFixture(const QString& contentRoot = QString());
    ~AudioFixture();

    // Starts the server and the app and puts the reading screen up; false when one fails.
    bool start();
    // The home screen takes the reading screen's place, as the back button does.
    void leaveShw();

    AppHarness run;
    ContentServerProcess server;
    StandInShw* shw = nullptr;
};

// A content folder with very short recordings: `pages` tones of `ms` milliseconds each for
// chapter `chp` of Arabic reciter 1, written by sox and lame. Empty when the tools fail.
QString makeShortContent(QTemporaryDir& dir, int chp, int pages, int ms);
