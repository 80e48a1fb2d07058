#pragma once

#include <QString>

// The system clipboard.
class Clipboard {
public:
    // Replaces whatever the clipboard held, in every format, by the text alone.
    void copy(const QString& txt);
};
