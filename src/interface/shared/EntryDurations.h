#pragma once

#include "interface/shared/EntryAnimations.h"

class QGraphicsItem;

// The lengths of the screens' and panels' entries in one run of the shell, in seconds. An entry
// plays its full length the first time in a run; its screen or panel then sets it to 0.
class EntryDurations {
public:
    static constexpr qreal FIRST = EntryAnimations::DEFAULT_DURATION;

    qreal home = FIRST;
    qreal reading = FIRST;
    qreal keypad = FIRST;
    qreal settings = FIRST;
    qreal about = FIRST; // also the news panel's, which never changes it

    // The durations of the shell `part` is shown in; null when it is in no shell.
    static EntryDurations* of(const QGraphicsItem* part);
};
