/*
 * Finds the capture sink among the listed audio outputs by its id and makes it the default of
 * PcmPlayer, after both checks have passed.
 */
#include "SinkDevice.h"

#include "SinkCapture.h"

#include "platform/PcmPlayer.h"

#include <QMediaDevices>

#include <cstdio>

QAudioDevice SinkDevice::use(const SinkCapture& capture, const char* figure) {
    QAudioDevice device;
    for (const QAudioDevice& d : QMediaDevices::audioOutputs())
        if (d.id() == capture.deviceId())
            device = d;
    // A sink that is not ready is reported with its own reason, listed or not.
    if (!capture.isReady() || device.isNull()) {
        std::fprintf(stderr, "%s: %s\n", figure,
                     qPrintable(capture.isReady() ? QStringLiteral("the sink is not listed")
                                                  : capture.why()));
        return {};
    }
    PcmPlayer::setDefaultDevice(capture.deviceId());
    return device;
}
