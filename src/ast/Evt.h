#pragma once

#include "ast/EvtDispatcher.h"

#include <QString>

// The app-wide event bus. A sender leaves one payload in a shared field and names the event;
// listeners read the field during their own call.
class Evt {
public:
    static inline const QString SND_EVENT = QStringLiteral("snd_Event");

    static EvtDispatcher& e;
    static QString txt; // null until the first send
    static int dgt;

    // Stores the text in txt (dgt untouched), then dispatches.
    static void send(const QString& name, const QString& text = QString());
    // Stores the number in dgt (txt untouched), then dispatches.
    static void sendInt(const QString& name, int number = 0);
};
