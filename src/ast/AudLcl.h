#pragma once

#include <QString>

class PcmPlayer;

// The in-process player: decodes the slot file and plays it through one audio sink. A slot that
// is queued before the current one ends follows it without a gap.
class AudLcl {
public:
    static void loadAndPlay(const QString& nme);
    static void play();
    static void pause();
    static void seek(qint64 tim);
    static void destroy();
    static qint64 duration();
    static qint64 position();
    // Decodes the slot so that it follows the current recording without a gap.
    static void queue(const QString& nme);
    // The recording ended and playback ends with it, even if a queued page had begun.
    static void stopAfterEnd();
    static QString slot() { return _nme; }
    static PcmPlayer* player() { return _player; }

private:
    static QString _nme;
    static PcmPlayer* _player;
};
