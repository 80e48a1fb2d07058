#include "ast/Shr.h"

#include "platform/Log.h"
#include "platform/RunState.h"

bool Shr::isSupported = false;

MIRVALE_RUN_RESET([] { Shr::isSupported = false; })

void Shr::init() {
    // Desktop systems offer no share sheet: the share button falls back to the clipboard.
    isSupported = false;
    MLOG << "ShareSheetUnavailable:0";
}

void Shr::shareTxt(const QString& txt) {
    if (!isSupported) {
        MLOG << "Error: no share sheet for " << txt.size() << " characters";
        return;
    }
}
