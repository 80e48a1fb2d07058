/*
 * Climbs from a part to its screen and on to the shell, giving null when either is missing.
 */
#include "interface/shared/EntryDurations.h"

#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"

EntryDurations* EntryDurations::of(const QGraphicsItem* part) {
    Screen* screen = Screen::of(part);
    Shell* shell = screen ? screen->app() : nullptr;
    return shell ? &shell->durations() : nullptr;
}
