#pragma once

#include <QString>

// The reading screen's player controls as the audio engine reaches them: by name, through the
// current screen. On any other screen every call does nothing.
class AudUi {
public:
    // The reading screen is the current screen.
    static bool onShw();

    static void cvrPer(int percent);
    static void cvrErr();
    // The cover again over the seek bar, with its connecting text.
    static void cvrShowConnecting();
    // The recording saved cannot be played at all: back from the play button to the cover,
    // with its failure text.
    static void showUnplayable();
    static void barOn();
    static void barOff();
    // A main download has been saved: play (and on phones speed) button, no cover, seek bar on.
    static void showPlaying();
    // The selector's next-page button is shown: the selected page is not the chapter's last.
    static bool hasNextPage();
    static void bdyUpdate();
    // The reading selector's label: chapter name and verse range.
    static QString title();
};
