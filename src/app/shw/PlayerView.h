#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>

class AudPlayer;
class Node;

namespace shw {

class Bar;
class Bdy;
class BtnPly;
class BtnSpd;
class Cvr;
class Sld;

// The reading screen's side of the recitation: what the player tells shows in the cover, the
// seek bar and the play and speed buttons. It hears the player only while attached.
class PlayerView : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Bdy* bdy;
        Cvr* cvr;
        Bar* bar;
        Sld* sld;
        BtnPly* ply;
        BtnSpd* spd;
        // The rosettes beside the cover.
        QList<Node*> rosettes;
    };

    PlayerView(AudPlayer& player, const Parts& parts, QObject* parent = nullptr);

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

    AudPlayer& m_player;
    Parts m_parts;
    QList<QMetaObject::Connection> m_links;
};

} // namespace shw
