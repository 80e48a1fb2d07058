#pragma once

#include <QString>

// The system clipboard.
class Clp {
public:
    // Replaces whatever the clipboard held, in every format, by the text alone.
    static void copy(const QString& txt);
};
