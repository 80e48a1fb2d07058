/*
 * Holds the shell pointer and looks up the current screen through it, giving null while no shell
 * is set.
 */
#include "app/Pth.h"

#include "app/App.h"
#include "platform/RunState.h"

App* Pth::app = nullptr;

MIRVALE_RUN_RESET([] { Pth::app = nullptr; })

Screen* Pth::thsPge() {
    return app ? app->current() : nullptr;
}
