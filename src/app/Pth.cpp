#include "app/Pth.h"

#include "app/App.h"

App* Pth::app = nullptr;

Screen* Pth::thsPge() {
    return app ? app->current() : nullptr;
}
