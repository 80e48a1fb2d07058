#include "platform/PcmPlayer.h"

#include "platform/IoModule.h"
#include "platform/Log.h"
#include "platform/PcmDecoder.h"
#include "platform/PcmFormat.h"
#include "platform/PcmSink.h"
#include "platform/PcmStream.h"
#include "platform/TimeStretch.h"

namespace {
// How much longer than the rest of the recording the sink may take to play it out.
constexpr int DRAIN_LIMIT_MS = 2500;
constexpr int DECODE_SILENCE_MS = 3000;
} // namespace

struct PcmPlayer::Decoding {
    std::unique_ptr<PcmDecoder> decoder;
    QTimer* watchdog = nullptr;
    QString file;
    QByteArray pcm;
    bool forQueue = false;
    bool bad = false;
};

PcmPlayer::PcmPlayer(QObject* parent)
    : QObject(parent) {
    m_tick.setInterval(10);
    connect(&m_tick, &QTimer::timeout, this, &PcmPlayer::tick);
}

PcmPlayer::~PcmPlayer() {
    releaseSink();
    for (Decoding* job : std::as_const(m_jobs)) {
        delete job->watchdog;
        delete job;
    }
}

void PcmPlayer::load(const QString& file) {
    releaseSink();
    m_tracks.clear();
    m_pending = {};
    decode(file, false);
}

void PcmPlayer::queue(const QString& file) {
    m_pending = {};
    // A file being decoded for the queue is replaced by the newer one.
    for (Decoding* job : std::as_const(m_jobs))
        if (job->forQueue)
            job->bad = true;
    decode(file, true);
}

void PcmPlayer::decode(const QString& file, bool forQueue) {
    auto* job = new Decoding;
    job->file = file;
    job->forQueue = forQueue;
    m_jobs.append(job);
    // The decoder says nothing at all about some broken files: no output for this long is a
    // failure too.
    job->watchdog = new QTimer(this);
    job->watchdog->setSingleShot(true);
    job->watchdog->setInterval(DECODE_SILENCE_MS);
    connect(job->watchdog, &QTimer::timeout, this, [this, job] {
        MLOG << "Can not play the mp3: no audio decoded from " << job->file;
        job->bad = true;
        job->pcm.clear();
        decoded(job);
    });
    job->watchdog->start();
    const IoModule::Factories* io = IoModule::factories(IoModule::Media);
    if (!io) {
        // Told as a decoder's failure is, after the call.
        QTimer::singleShot(0, job->watchdog, [this, job] {
            MLOG << "Can not play the mp3: no decoder (" << IoModule::error(IoModule::Media) << ")";
            job->bad = true;
            decoded(job);
        });
        return;
    }
    job->decoder.reset(io->decoder());
    job->decoder->onPcm = [job](const QByteArray& pcm) {
        job->watchdog->start();
        job->pcm.append(pcm);
    };
    job->decoder->onOtherFormat = [job] {
        job->watchdog->start();
        job->bad = true;
    };
    job->decoder->onFinished = [this, job] { decoded(job); };
    job->decoder->onError = [this, job](const QString& why) {
        MLOG << "Can not play the mp3: " << why << " (" << job->file << ")";
        job->bad = true;
        job->pcm.clear();
        decoded(job);
    };
    job->decoder->start(file);
}

void PcmPlayer::decoded(Decoding* job) {
    if (!m_jobs.removeOne(job))
        return;
    // Possibly inside the timer's own signal.
    job->watchdog->deleteLater();
    const bool ok = !job->bad && !job->pcm.isEmpty();
    const bool superseded = job->forQueue && job->bad && !job->pcm.isEmpty();
    Track track{job->file, job->pcm, TimeStretch::stretch(job->pcm, m_rate)};
    const bool forQueue = job->forQueue;
    delete job;
    if (superseded)
        return;
    if (!ok) {
        if (!forQueue)
            emit failed(QStringLiteral("no audio in %1").arg(track.file));
        return;
    }
    if (forQueue) {
        m_pending = track;
        splice();
        return;
    }
    m_tracks = {track};
    splice();
    emit loaded(duration());
}

void PcmPlayer::splice() {
    if (m_pending.pcm.isEmpty() || m_tracks.isEmpty())
        return;
    // Late, when the sink has had all of the current one: it follows after a short break.
    m_draining = false;
    while (m_tracks.size() > 1)
        m_tracks.removeLast();
    m_tracks.append(m_pending);
    m_pending = {};
}

void PcmPlayer::play(qint64 fromMs) {
    if (m_tracks.isEmpty())
        return;
    releaseSink();
    const qint64 frames = framesOf(m_tracks.first().out);
    const qint64 frame =
        qBound<qint64>(0, qint64(double(fromMs) * PcmFormat::RATE / 1000 / m_rate), frames);
    startSink(frame);
}

void PcmPlayer::startSink(qint64 frame) {
    const IoModule::Factories* io = IoModule::factories(IoModule::Media);
    if (!io) {
        QTimer::singleShot(0, this, [this] {
            emit failed(QStringLiteral("no audio output: ") + IoModule::error(IoModule::Media));
        });
        return;
    }
    m_sink.reset(io->sink(m_deviceId));
    m_stream = new PcmStream(&m_tracks, frame * PcmFormat::BYTES_PER_FRAME);
    m_startFrame = frame;
    m_draining = false;
    // A lost output (the sound server gone, the device unplugged) ends playback as a failure.
    m_sink->onLost = [this](int error) {
        const QString why = QStringLiteral("audio output error %1").arg(error);
        releaseSink();
        emit failed(why);
    };
    // About a quarter second of buffer: enough for a busy machine, short enough for a quick
    // pause.
    m_sink->start(m_stream, PcmFormat::bytesForMs(250));
    m_tick.start();
}

void PcmPlayer::releaseSink() {
    m_tick.stop();
    m_draining = false;
    // A drain timer of the sink let go of has nothing left to end.
    ++m_drainId;
    m_sink.reset();
    m_stream = nullptr;
}

void PcmPlayer::stop() {
    releaseSink();
}

void PcmPlayer::setRate(double rate) {
    if (rate <= 0 || qFuzzyCompare(rate, m_rate))
        return;
    const bool playing = isPlaying();
    const qint64 at = position();
    m_rate = rate;
    for (Track& track : m_tracks)
        track.out = TimeStretch::stretch(track.pcm, rate);
    if (!m_pending.pcm.isEmpty())
        m_pending.out = TimeStretch::stretch(m_pending.pcm, rate);
    if (playing)
        play(at);
}

QString PcmPlayer::file() const {
    return m_tracks.isEmpty() ? QString() : m_tracks.first().file;
}

QString PcmPlayer::queuedFile() const {
    return m_tracks.size() > 1 ? m_tracks.at(1).file : QString();
}

qint64 PcmPlayer::framesOf(const QByteArray& pcm) const {
    return pcm.size() / PcmFormat::BYTES_PER_FRAME;
}

qint64 PcmPlayer::duration() const {
    return m_tracks.isEmpty() ? 0 : framesOf(m_tracks.first().pcm) * 1000 / PcmFormat::RATE;
}

qint64 PcmPlayer::playedFrames() const {
    if (!m_sink)
        return 0;
    return m_sink->processedUSecs() * PcmFormat::RATE / 1000000;
}

qint64 PcmPlayer::position() const {
    if (m_tracks.isEmpty())
        return 0;
    const qint64 frames = framesOf(m_tracks.first().out);
    const qint64 frame = qMin(frames, m_startFrame + playedFrames());
    return qMin(duration(), qint64(double(frame) * m_rate * 1000 / PcmFormat::RATE));
}

void PcmPlayer::tick() {
    if (!m_sink || m_tracks.isEmpty())
        return;
    const qint64 frames = framesOf(m_tracks.first().out);
    // The sink's clock is the time heard; its last report may fall a few frames short.
    const qint64 slack = PcmFormat::RATE / 100;
    if (m_startFrame + playedFrames() < frames - slack) {
        if (m_tracks.size() == 1 && m_stream->exhausted() && !m_draining) {
            // Everything is handed over; should the clock never get there, the end comes anyway.
            m_draining = true;
            const int id = ++m_drainId;
            const qint64 left = (frames - m_startFrame - playedFrames()) * 1000 / PcmFormat::RATE;
            QTimer::singleShot(int(left) + DRAIN_LIMIT_MS, this, [this, id] {
                if (id == m_drainId)
                    finishDrain();
            });
        }
        return;
    }
    if (m_tracks.size() > 1) {
        m_draining = false;
        m_startFrame -= frames;
        m_tracks.removeFirst();
        m_stream->dropFirst();
        emit ended(true);
        return;
    }
    m_draining = true;
    finishDrain();
}

void PcmPlayer::finishDrain() {
    if (!m_draining)
        return;
    releaseSink();
    m_startFrame = 0;
    emit ended(false);
}
