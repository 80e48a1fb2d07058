#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>

class Recitation;
class Node;

namespace Reading {

class SeekBar;
class Body;
class PlayButton;
class SpeedButton;
class PlayerStatus;
class SeekFill;

// The reading screen's side of the recitation: what the player tells shows in the cover, the
// seek bar and the play and speed buttons. It hears the player only while attached.
class PlayerView : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Body* body;
        PlayerStatus* cvr;
        SeekBar* bar;
        SeekFill* sld;
        PlayButton* ply;
        SpeedButton* speed;
        // The rosettes beside the cover.
        QList<Node*> rosettes;
    };

    PlayerView(Recitation& player, const Parts& parts, QObject* parent = nullptr);

    void attach();
    void detach();

private:
    // A main download is under way: the cover with its connecting text over the seek bar, no
    // play or speed button, the seek bar off.
    void showFetching();
    // A main download failed, or the recording saved cannot be played at all: the cover's
    // failure text, no play or speed button.
    void showFailed();
    // A main download has been saved: play (and on phones speed) button, no cover, seek bar on.
    void showPlaying();
    // No play or speed button while there is nothing to play, nor the seek bar.
    void hidePlaying();
    // The seek bar's fill at a position of the recording, as a tap there would put it.
    void fillAt(qint64 ms);
    void showResumed();
    void showPaused();
    // The last recording has been heard to its end.
    void showFinished();

    Recitation& m_player;
    Parts m_parts;
    QList<QMetaObject::Connection> m_links;
};

} // namespace Reading
