#include "services/InProcessPlayer.h"

#include "platform/IoModule.h"
#include "platform/Log.h"

void InProcessPlayer::failed(const QString& why) {
    MLOG << "Can not play the mp3: " << why;
    // Without the audio module no recording can play: the cover says so rather than a play
    // button that does nothing.
    if (!IoModule::factories(IoModule::Media))
        emit unplayable();
}
