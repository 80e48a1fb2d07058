#pragma once

class AudioFixture;

// The app on the reading screen of page 1 of chapter `chp`: English interface, Arabic text,
// reciter 1, continuous mode, the in-process player. False when the screen does not come up.
bool enterForPlaying(AudioFixture& fix, int chp);
// The in-process player sounds.
bool localPlayerSounding(const AudioFixture& fix);
