/*
 * Forwards the bus calls and property reads of the Player interface to the Mpris object, which
 * holds the state and does the checking. Nothing is cached here, so a read gives the state of that
 * moment.
 */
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

// A write only asks the owner: rate() keeps returning the old value until Mpris::setRate() is
// called.
void MprisPlayerAdaptor::setRate(double rate) {
    emit m_mpris->rateRequested(rate);
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return m_mpris->metadata();
}

qlonglong MprisPlayerAdaptor::position() const {
    return m_mpris->positionUs();
}

bool MprisPlayerAdaptor::loaded() const {
    return m_mpris->isLoaded();
}

void MprisPlayerAdaptor::Play() {
    m_mpris->play();
}

void MprisPlayerAdaptor::Pause() {
    m_mpris->pause();
}

void MprisPlayerAdaptor::PlayPause() {
    m_mpris->playPause();
}

void MprisPlayerAdaptor::Stop() {
    m_mpris->stop();
}

void MprisPlayerAdaptor::Seek(qlonglong offset) {
    m_mpris->seekBy(offset);
}

// The object path is unwrapped to a string, since Mpris compares it with its own track id as text.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    m_mpris->setPosition(trackId.path(), position);
}
