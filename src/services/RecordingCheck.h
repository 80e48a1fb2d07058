#pragma once

#include <QString>

// Whether a recording file is mp3 audio that plays: its frames measure a plausible time for one
// page, and its first and last half second decode. Reads the whole file, so it is for a worker
// thread or a moment that may wait.
class RecordingCheck {
public:
    static bool isPlayable(const QString& filePath, QString* why = nullptr);
};
