#pragma once

#include <QString>

// Whether a recording file is mp3 audio that plays: it decodes from start to end and lasts a
// plausible time for one page. Decodes the whole file, so it is for a worker thread or a
// moment that may wait.
class RecordingCheck {
public:
    static bool isPlayable(const QString& filePath, QString* why = nullptr);
};
