#include "platform/PcmPipeline.h"

#include "platform/IoModule.h"
#include "platform/PcmDecoder.h"
#include "platform/PcmFormat.h"
#include "platform/PcmSink.h"
#include "platform/PcmTrack.h"

namespace {
// How much longer than the rest of the recording the sink may take to play it out.
constexpr int DRAIN_LIMIT_MS = 2500;
// How long the sink is kept after the clock has reached a recording's end.
constexpr int DRAIN_TAIL_MS = 500;
// Made ahead of what the sink has been handed, for the recording being read and the next one.
constexpr qint64 AHEAD_FRAMES = PcmFormat::RATE / 2;
// The sink's queue, from a write to the ear: what a seek or a pause waits for before it is
// heard. The feed tops it up every FEED_MS; a machine too busy to run the feed for the rest of
// it hears a gap.
constexpr qint64 SINK_BUFFER_MS = 30;
constexpr int FEED_MS = 4;
constexpr qint64 FADE_FRAMES = PcmFormat::FADE_FRAMES;
} // namespace

PcmPipeline::PcmPipeline(QObject* parent)
    : QObject(parent)
    , m_tick(this) {
    m_tick.setInterval(FEED_MS);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &PcmPipeline::tick);
}

PcmPipeline::~PcmPipeline() = default;

std::shared_ptr<PcmTrack> PcmPipeline::openTrack(quint64 serial, const QString& file,
                                                 QString* error) {
    const IoModule::Factories* io = IoModule::factories(IoModule::Media);
    if (!io) {
        *error = QStringLiteral("no decoder (%1)").arg(IoModule::error(IoModule::Media));
        return nullptr;
    }
    auto track =
        std::make_shared<PcmTrack>(serial, file, std::unique_ptr<PcmDecoder>(io->decoder()));
    if (!track->open()) {
        *error = track->error();
        return nullptr;
    }
    return track;
}

void PcmPipeline::add(quint64 serial, std::shared_ptr<PcmTrack> track, const QString& error,
                      bool queued) {
    if (!queued) {
        release();
        m_tracks.clear();
        m_reading = 0;
    } else {
        // One queued earlier that the stream has not begun gives way.
        while (m_tracks.size() > 1 && m_tracks.back()->streamStart < 0)
            m_tracks.pop_back();
        if (m_tracks.empty() || m_tracks.size() > 1) {
            emit opened(serial, 0,
                        m_tracks.empty() ? QStringLiteral("nothing for it to follow")
                                         : QStringLiteral("the queued recording already sounds"));
            return;
        }
    }
    if (!track) {
        emit opened(serial, 0, error);
        return;
    }
    track->restart(0, m_rate);
    // Queued while the sink plays, its lead is made a piece at a time between feeds.
    if (queued && m_sink)
        track->fillStep(AHEAD_FRAMES);
    else
        track->fill(AHEAD_FRAMES);
    const qint64 frames = track->frames();
    m_tracks.push_back(std::move(track));
    if (queued && m_sink && !m_finished) {
        // Late, when the sink has had all of the current one: it follows after a short break.
        m_draining = false;
        ++m_drainId;
        feed();
    }
    emit opened(serial, frames, QString());
}

void PcmPipeline::start(quint64 run, quint64 serial, qint64 frame, std::shared_ptr<PcmSink> sink) {
    // A later seek is already on its way: this one would only be heard as a burst.
    if (run != m_wanted)
        return;
    size_t at = 0;
    while (at < m_tracks.size() && m_tracks[at]->serial() != serial)
        ++at;
    if (at == m_tracks.size()) {
        release();
        return;
    }
    // A sink that sounds goes on, and what it plays now fades out before the new place: nothing
    // is cut. One that has played its last recording to the end starts afresh.
    const bool goOn = m_sink && !m_finished;
    if (goOn) {
        if (!m_holding) {
            m_holding = true;
            m_fadeOutLeft = fadeOutFrames();
        }
        feed(m_fadeOutLeft);
        m_draining = false;
        ++m_drainId;
    } else {
        release();
    }
    // The stream had gone on into the next recording before the player heard of it.
    m_tracks.erase(m_tracks.begin(), m_tracks.begin() + long(at));
    m_run = run;
    m_tracks[0]->restart(frame, m_rate);
    m_tracks[0]->streamStart = goOn ? m_handed : 0;
    for (size_t i = 1; i < m_tracks.size(); ++i)
        m_tracks[i]->restart(0, m_rate);
    m_reading = 0;
    m_finished = false;
    m_holding = false;
    m_fadeOutLeft = 0;
    m_fadeInDone = 0;
    publish(frame);
    if (!goOn) {
        m_handed = 0;
        m_writing.clear();
        m_sink = std::move(sink);
        // A lost output (the sound server gone, the device unplugged) ends playback as a
        // failure.
        m_sink->onLost = [this](int error) {
            release();
            emit failed(QStringLiteral("audio output error %1").arg(error));
        };
        m_sink->start(PcmFormat::bytesForMs(SINK_BUFFER_MS));
        feed();
    }
    // On a sink that goes on, the new place is handed out from the next feed, behind the
    // fade-out, which the queue plays meanwhile: a seek right after this one replaces it before
    // any of it is heard.
    m_tick.start();
}

void PcmPipeline::suspend() {
    if (!m_sink || m_holding)
        return;
    // The sink is not stopped: it plays out its short queue, then the fade written now, and
    // then runs dry and waits, its clock standing at the last frame heard.
    m_holding = true;
    m_fadeOutLeft = fadeOutFrames();
    feed(m_fadeOutLeft);
}

void PcmPipeline::resume() {
    if (!m_sink || m_finished || !m_holding)
        return;
    m_holding = false;
    // A fade-out cut short goes back up from the gain it had reached.
    m_fadeInDone = m_fadeOutLeft;
    m_fadeOutLeft = 0;
    feed();
    m_tick.start();
}

void PcmPipeline::release() {
    m_tick.stop();
    m_draining = false;
    // A drain timer of the sink let go of has nothing left to end.
    ++m_drainId;
    m_sink.reset();
    m_writing.clear();
}

void PcmPipeline::shutdown() {
    release();
    m_tracks.clear();
}

void PcmPipeline::setRate(double rate) {
    if (rate <= 0 || qFuzzyCompare(rate, m_rate))
        return;
    m_rate = rate;
    for (size_t i = m_reading; i < m_tracks.size(); ++i) {
        PcmTrack* track = m_tracks[i].get();
        // What the sink has been handed plays out at the old rate; the rest follows at the new.
        if (m_sink && track->streamStart >= 0)
            track->changeRate(rate);
        else
            track->restart(0, rate);
    }
    if (!m_sink)
        for (size_t i = m_reading; i < m_tracks.size(); ++i)
            m_tracks[i]->fill(AHEAD_FRAMES);
}

PcmPipeline::Heard PcmPipeline::heard() const {
    QMutexLocker lock(&m_heardLock);
    return m_heard;
}

void PcmPipeline::publish(qint64 frame) {
    QMutexLocker lock(&m_heardLock);
    m_heard = {m_run, m_tracks.empty() ? 0 : m_tracks[0]->serial(), frame};
}

PcmTrack* PcmPipeline::reading() const {
    return m_reading < m_tracks.size() ? m_tracks[m_reading].get() : nullptr;
}

qint64 PcmPipeline::hand(char* data, qint64 frames) {
    if (m_holding)
        frames = qMin(frames, m_fadeOutLeft);
    qint64 done = 0;
    while (done < frames && reading()) {
        PcmTrack* track = reading();
        if (track->streamStart < 0)
            track->streamStart = m_handed + done;
        done += track->take(data + done * PcmFormat::BYTES_PER_FRAME, frames - done);
        if (!track->drained())
            continue;
        if (track->streamEnd < 0)
            track->streamEnd = m_handed + done;
        if (m_reading + 1 >= m_tracks.size())
            break;
        ++m_reading;
    }
    m_handed += done;
    fade(data, done);
    return done;
}

void PcmPipeline::feed(qint64 atLeast) {
    if (!m_sink)
        return;
    // What the sink did not take last time goes first.
    if (!m_writing.empty()) {
        const qint64 took = m_sink->write(m_writing.data(), qint64(m_writing.size()));
        m_writing.erase(m_writing.begin(), m_writing.begin() + long(took));
        if (!m_writing.empty())
            return;
    }
    const qint64 frames = qMax(atLeast, m_sink->bytesFree() / PcmFormat::BYTES_PER_FRAME);
    if (frames <= 0)
        return;
    m_writing.resize(size_t(frames * PcmFormat::BYTES_PER_FRAME));
    const qint64 bytes = hand(m_writing.data(), frames) * PcmFormat::BYTES_PER_FRAME;
    m_writing.resize(size_t(bytes));
    if (bytes == 0)
        return;
    const qint64 took = m_sink->write(m_writing.data(), bytes);
    m_writing.erase(m_writing.begin(), m_writing.begin() + long(took));
}

qint64 PcmPipeline::fadeOutFrames() const {
    // A fade-in cut short goes back down from the gain it had reached, step by step; a place of
    // which nothing has been handed out yet needs none.
    return qMin(FADE_FRAMES, m_fadeInDone);
}

void PcmPipeline::fade(char* data, qint64 frames) {
    auto* samples = reinterpret_cast<qint16*>(data);
    qint64 i = 0;
    if (m_holding) {
        for (; i < frames; ++i, --m_fadeOutLeft) {
            const double gain = double(m_fadeOutLeft - 1) / FADE_FRAMES;
            for (int c = 0; c < PcmFormat::CHANNELS; ++c) {
                qint16& sample = samples[i * PcmFormat::CHANNELS + c];
                sample = qint16(sample * gain);
            }
        }
        return;
    }
    for (; i < frames && m_fadeInDone < FADE_FRAMES; ++i, ++m_fadeInDone) {
        const double gain = double(m_fadeInDone + 1) / FADE_FRAMES;
        for (int c = 0; c < PcmFormat::CHANNELS; ++c) {
            qint16& sample = samples[i * PcmFormat::CHANNELS + c];
            sample = qint16(sample * gain);
        }
    }
}

void PcmPipeline::fillAhead() {
    for (size_t i = m_reading; i < m_tracks.size(); ++i) {
        PcmTrack* track = m_tracks[i].get();
        if (track->drained() || track->ready() >= AHEAD_FRAMES)
            continue;
        track->fillStep(AHEAD_FRAMES);
        return;
    }
}

qint64 PcmPipeline::playedFrames() const {
    return m_sink ? m_sink->processedUSecs() * PcmFormat::RATE / 1000000 : 0;
}

void PcmPipeline::tick() {
    if (!m_sink || m_tracks.empty() || m_finished)
        return;
    feed();
    if (!m_sink)
        return;
    fillAhead();
    qint64 heard = playedFrames();
    // The sink's clock is the time heard; its last report may fall a few frames short.
    const qint64 slack = PcmFormat::RATE / 100;
    if (m_holding && m_fadeOutLeft == 0 && heard >= m_handed - slack) {
        // Held, and all that was handed out has been heard: the position is exact and stays.
        heard = m_handed;
        m_tick.stop();
    }
    PcmTrack* track = m_tracks[0].get();
    if (m_tracks.size() > 1) {
        const qint64 next = m_tracks[1]->streamStart;
        if (next < 0 || heard < next - slack) {
            publish(track->sourceAt(qMax<qint64>(0, heard - track->streamStart)));
            return;
        }
        const quint64 serial = track->serial();
        m_tracks.erase(m_tracks.begin());
        if (m_reading > 0)
            --m_reading;
        publish(m_tracks[0]->sourceAt(qMax<qint64>(0, heard - m_tracks[0]->streamStart)));
        emit ended(serial, true);
        return;
    }
    publish(track->sourceAt(qMax<qint64>(0, heard - track->streamStart)));
    if (track->streamEnd < 0)
        return;
    if (heard >= track->streamEnd - slack) {
        m_draining = true;
        finishDrain();
        return;
    }
    if (!m_draining) {
        // Everything is handed over; should the clock never get there, the end comes anyway.
        m_draining = true;
        const int id = ++m_drainId;
        const qint64 left = (track->streamEnd - heard) * 1000 / PcmFormat::RATE;
        QTimer::singleShot(int(left) + DRAIN_LIMIT_MS, this, [this, id] {
            if (id == m_drainId)
                finishDrain();
        });
    }
}

void PcmPipeline::finishDrain() {
    if (!m_draining || m_tracks.empty())
        return;
    const quint64 serial = m_tracks[0]->serial();
    m_tick.stop();
    m_draining = false;
    m_finished = true;
    // The clock reports the end a little early: the sink goes once its last samples are out.
    const int id = ++m_drainId;
    QTimer::singleShot(DRAIN_TAIL_MS, this, [this, id] {
        if (id == m_drainId)
            release();
    });
    emit ended(serial, false);
}
