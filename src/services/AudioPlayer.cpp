#include "services/AudioPlayer.h"

#include "platform/PcmPlayer.h"

AudioPlayer::AudioPlayer(QObject* parent)
    : QObject(parent) {}

AudioPlayer::~AudioPlayer() {
    if (m_pcm) {
        m_pcm->disconnect(this);
        m_pcm->stop();
        delete m_pcm;
    }
}

void AudioPlayer::loadAndPlay(const QString& slot, const QString& file) {
    // Continuous playback: the slot was queued and is already sounding on from the last page, or
    // held there by a pause that came as the last page's end was being handed to the sink.
    const bool sounding =
        m_pcm && (m_pcm->isPlaying() || m_pcm->isHeld()) && m_pcm->file() == file && slot != m_slot;
    m_slot = slot;
    if (!sounding) {
        release();
        m_pcm = new PcmPlayer();
        PcmPlayer* pcm = m_pcm;
        created();
        connect(pcm, &PcmPlayer::loaded, this, [this](qint64) { play(); });
        connect(pcm, &PcmPlayer::failed, this, [this](const QString& why) { failed(why); });
        connect(pcm, &PcmPlayer::ended, this, [this](bool) {
            // The next play starts the recording from its beginning.
            m_resumeMs = 0;
            m_moved = true;
            m_paused = false;
            changed();
            emit ended();
        });
        pcm->load(file);
        m_paused = false;
        changed();
    }
    loading();
}

void AudioPlayer::queue(const QString& file) {
    if (m_pcm)
        m_pcm->queue(file);
}

void AudioPlayer::stopAfterEnd() {
    if (m_pcm)
        m_pcm->stop();
    m_paused = false;
    changed();
}

void AudioPlayer::play() {
    if (!m_pcm || !m_pcm->isLoaded())
        return;
    // Held by a pause and not moved since: on from the very frame where the sound stopped.
    m_pcm->play(m_pcm->isHeld() && !m_moved ? m_pcm->position() : m_resumeMs);
    m_moved = false;
    m_paused = false;
    changed();
    played();
}

void AudioPlayer::pause() {
    if (!m_pcm)
        return;
    if (m_pcm->isPlaying()) {
        m_resumeMs = m_pcm->position();
        m_paused = true;
        m_moved = false;
        m_pcm->stop();
    }
    changed();
}

void AudioPlayer::seek(qint64 ms) {
    if (!m_pcm || !m_pcm->isLoaded() || ms < 0 || ms >= m_pcm->duration())
        return;
    const bool wasPlaying = m_pcm->isPlaying();
    // Straight to the new place: the sound is not held first, which would only delay it.
    m_resumeMs = ms;
    m_moved = true;
    play();
    sought(ms);
    // A seek after a pause from the desktop plays again: the screen shows it does.
    if (!wasPlaying)
        emit resumedElsewhere();
}

void AudioPlayer::setSpeed(double) {}

void AudioPlayer::release() {
    if (m_pcm) {
        m_pcm->disconnect(this);
        m_pcm->stop();
        m_pcm->deleteLater();
        m_pcm = nullptr;
        m_resumeMs = 0;
        emit halted();
    }
    m_paused = false;
    changed();
}

void AudioPlayer::setResume(qint64 ms, bool paused) {
    m_resumeMs = ms;
    m_moved = true;
    m_paused = paused;
    changed();
}

qint64 AudioPlayer::duration() const {
    return m_pcm ? m_pcm->duration() : 0;
}

qint64 AudioPlayer::resumeAt() const {
    return m_pcm && m_paused && m_pcm->isHeld() && !m_moved ? m_pcm->position() : m_resumeMs;
}

bool AudioPlayer::isPlaying() const {
    return m_pcm && m_pcm->isPlaying();
}

qint64 AudioPlayer::position() const {
    if (!m_pcm || !m_pcm->isLoaded())
        return 0;
    // While held, the sink still plays out the fade: what is heard, until it stops.
    if (m_pcm->isPlaying() || (m_paused && m_pcm->isHeld() && !m_moved))
        return m_pcm->position();
    return m_resumeMs;
}
