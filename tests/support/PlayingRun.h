#pragma once

class AudioFixture;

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
