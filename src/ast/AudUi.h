#pragma once

#include <QString>

class Services;

// The reading screen's player controls as the audio engine reaches them: by name, through the
// current screen. On any other screen every call does nothing.
class AudUi {
public:
    // The reading screen is the current screen.
    static bool onShw();
    // The reading screen's services; null on any other screen.
    static Services* services();

    static void cvrPer(int percent);
    // A main download is under way: the cover with its connecting text over the seek bar, no
    // play or speed button, the seek bar off.
    static void showFetching();
    // A main download failed, or the recording saved cannot be played at all: the cover's
    // failure text, no play or speed button.
    static void showFailed();
    // The seek bar's fill at a position of the recording, as a tap there would put it.
    static void fillAt(qint64 ms);
    static void barOn();
    static void barOff();
    // A main download has been saved: play (and on phones speed) button, no cover, seek bar on.
    static void showPlaying();
    // The selector's next-page button is shown: the selected page is not the chapter's last.
    static bool hasNextPage();
    static void bdyUpdate();
    // The reading selector's label: chapter name and verse range.
    static QString title();
    // A text of the reading screen's texts file; empty on any other screen.
    static QString shwText(const QString& key);
};
