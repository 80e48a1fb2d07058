#pragma once

#include "AudioFixture.h"

#include <QList>
#include <QString>

class PcmPlayer;
class Recitation;

// The settings a run plays with: English interface, Arabic text, reciter 1, and the audio mode
// `mode` ("con" goes on through the chapter, "pge" plays the page alone).
void setForPlaying(AudioFixture& fix, const QString& mode);

// What is heard, page by page, as "page:slot": the selected page and the slot playing it, and
// every PcmPlayer that sounded.
class Listening : public Trail {
public:
    explicit Listening(const Recitation* run);
    QList<PcmPlayer*> players;
};

// The app on the reading screen of page 1 of chapter `chp`: English interface, Arabic text,
// reciter 1, continuous mode, the in-process player. False when the screen does not come up.
bool enterForPlaying(AudioFixture& fix, int chp);
// The in-process player sounds.
bool localPlayerSounding(const AudioFixture& fix);

// The same with the player the run has: the native one when `native` (a session bus is up), the
// in-process one otherwise. False when the screen does not come up or the other player is in use.
bool enterForPlaying(AudioFixture& fix, int chp, bool native);
// The player in use sounds, whichever it is.
bool playerSounding(const AudioFixture& fix);
