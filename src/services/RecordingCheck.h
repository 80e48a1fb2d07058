#pragma once

#include <QString>

// Whether a recording file is one the player can play, checked before it is kept or played: a
// body that is an error page, a cut-off transfer or a large file with only a few frames of
// audio in it is none.
class RecordingCheck {
public:
    // The file decodes as mp3 audio of a length a recording can have; `why` tells otherwise.
    static bool isPlayable(const QString& filePath, QString* why = nullptr);

    // Longer than this is no page's recording.
    static constexpr qint64 MAX_SECONDS = 3 * 60 * 60;
    // Bytes a second of audio takes at most (mp3's highest bit rate is 40 KB a second); a file
    // that holds far more than its audio needs is mostly something else.
    static constexpr qint64 MAX_BYTES_PER_SECOND = 64 * 1024;
};
