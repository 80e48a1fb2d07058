#include "platform/MprisAdaptors.h"

#include "platform/Mpris.h"

MprisRootAdaptor::MprisRootAdaptor(Mpris* parent)
    : QDBusAbstractAdaptor(parent) {}

MprisPlayerAdaptor::MprisPlayerAdaptor(Mpris* parent)
    : QDBusAbstractAdaptor(parent)
    , m_mpris(parent) {}

QString MprisPlayerAdaptor::playbackStatus() const {
    return m_mpris->playbackStatus();
}

double MprisPlayerAdaptor::rate() const {
    return m_mpris->rate();
}

void MprisPlayerAdaptor::setRate(double rate) {
    emit m_mpris->rateRequested(rate);
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return m_mpris->metadata();
}

qlonglong MprisPlayerAdaptor::position() const {
    return m_mpris->positionUs();
}

void MprisPlayerAdaptor::Play() {
    emit m_mpris->playRequested();
}

void MprisPlayerAdaptor::Pause() {
    emit m_mpris->pauseRequested();
}

void MprisPlayerAdaptor::PlayPause() {
    if (m_mpris->playbackStatus() == QLatin1String("Playing"))
        emit m_mpris->pauseRequested();
    else
        emit m_mpris->playRequested();
}

void MprisPlayerAdaptor::Stop() {
    emit m_mpris->pauseRequested();
}
