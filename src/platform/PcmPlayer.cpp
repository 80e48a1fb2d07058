/*
 * Keeps the caller's view of playback, a list of at most two tracks and the playing and held
 * flags, and turns each call into work posted to a pipeline on another thread. A file to load or
 * queue gets a serial number, is opened on the opener's thread and passed on to the pipeline; the
 * pipeline's signals are then matched by that serial. The position is not stored but read from
 * what the pipeline reports as heard, provided that report carries the run number of the latest
 * start.
 */
#include "platform/PcmPlayer.h"

#include "platform/IoModule.h"
#include "platform/PcmFormat.h"
#include "platform/PcmPipeline.h"
#include "platform/PcmSink.h"
#include "platform/PcmTrack.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

namespace {
QByteArray& defaultDevice() {
    static QByteArray id;
    return id;
}

// A play from within this of where the sound was held goes on from there (the position still
// moves while the sink plays out the fade).
constexpr qint64 HELD_SLACK_MS = 30;
} // namespace

// Takes effect when play() next makes a sink; one already made, even if held, keeps its output.
void PcmPlayer::setDefaultDevice(const QByteArray& deviceId) {
    defaultDevice() = deviceId;
}

PcmPlayer::PcmPlayer(QObject* parent)
    : QObject(parent)
    , m_thread(new QThread(this))
    , m_openThread(new QThread(this))
    , m_opener(new QObject())
    , m_pipeline(new PcmPipeline()) {
    m_thread->setObjectName(QStringLiteral("pcm player"));
    m_openThread->setObjectName(QStringLiteral("pcm opener"));
    // Neither object is given a parent, because Qt does not move an object with a parent to
    // another thread. shutdown() deletes them instead.
    m_pipeline->moveToThread(m_thread);
    m_opener->moveToThread(m_openThread);
    connect(m_pipeline, &PcmPipeline::opened, this, &PcmPlayer::opened);
    connect(m_pipeline, &PcmPipeline::ended, this, &PcmPlayer::pipelineEnded);
    connect(m_pipeline, &PcmPipeline::failed, this, &PcmPlayer::pipelineFailed);
    // A player still alive when the application quits stops its thread before the objects and
    // the module code that it runs go.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &PcmPlayer::shutdown);
    m_thread->start();
    m_openThread->start();
}

PcmPlayer::~PcmPlayer() {
    shutdown();
}

// Runs at application quit or from the destructor, whichever comes first; the null m_pipeline
// makes a second call return at once. The opener's thread has to end before the pipeline is
// deleted, since its work posts to the pipeline.
void PcmPlayer::shutdown() {
    if (!m_pipeline)
        return;
    m_playing = false;
    // No recording opened after this reaches the pipeline.
    m_openThread->quit();
    // A file being opened is finished first, as quit() only ends the event loop between events.
    // Requests still waiting go with m_opener.
    m_openThread->wait();
    delete m_opener;
    m_opener = nullptr;
    // Needs the pipeline's event loop still running, so it comes before quit(). It blocks until
    // the call is done, and would deadlock on the pipeline's own thread.
    QMetaObject::invokeMethod(
        m_pipeline, [p = m_pipeline] { p->shutdown(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_pipeline;
    m_pipeline = nullptr;
}

// Multiplies first and rounds down: at a rate of 44100, 44144 frames would give 1000 ms.
qint64 PcmPlayer::msOf(qint64 frames) {
    return frames * 1000 / PcmFormat::RATE;
}

void PcmPlayer::load(const QString& file) {
    if (!m_pipeline)
        return;
    m_tracks.clear();
    m_playing = false;
    m_held = false;
    m_loading = file;
    m_queueing.clear();
    // The new serial makes earlier requests stale. If A is loaded as 1 and B as 2 before A is
    // reported, opened() ignores 1 and accepts 2. Serials start at 1, so 0 means that nothing is
    // awaited.
    m_loadSerial = ++m_serial;
    m_queueSerial = 0;
    open(m_loadSerial, file, false);
}

void PcmPlayer::queue(const QString& file) {
    if (!m_pipeline)
        return;
    // Keeps only the current track. Called right after load(), this finds the list empty, but the
    // load is reported first, so the queued file still finds one track to follow.
    while (m_tracks.size() > 1)
        m_tracks.removeLast();
    m_queueing = file;
    m_queueSerial = ++m_serial;
    open(m_queueSerial, file, true);
}

// The posted functions capture the pipeline and plain values, not the player, so the player's
// members are not touched from the other threads.
void PcmPlayer::open(quint64 serial, const QString& file, bool queued) {
    // Opened in turn on the opener's thread, then handed to the pipeline in the same order.
    QMetaObject::invokeMethod(m_opener, [p = m_pipeline, serial, file, queued] {
        QString error;
        std::shared_ptr<PcmTrack> track = PcmPipeline::openTrack(serial, file, &error);
        QMetaObject::invokeMethod(
            p, [p, serial, track, error, queued] { p->add(serial, track, error, queued); });
    });
}

void PcmPlayer::opened(quint64 serial, qint64 frames, const QString& error) {
    if (serial == m_loadSerial) {
        // The pending state is cleared before a signal goes out, so a slot that calls load() again
        // does not have its new request wiped.
        const QString file = m_loading;
        m_loading.clear();
        m_loadSerial = 0;
        if (!error.isEmpty()) {
            emit failed(QStringLiteral("%1 (%2)").arg(error, file));
            return;
        }
        m_tracks = {{file, frames, serial}};
        emit loaded(duration());
        return;
    }
    if (serial == m_queueSerial) {
        const QString file = m_queueing;
        m_queueing.clear();
        m_queueSerial = 0;
        // The player had been loaded afresh, or the file does not decode: nothing follows.
        if (error.isEmpty() && m_tracks.size() == 1)
            m_tracks.append({file, frames, serial});
    }
}

void PcmPlayer::play(qint64 fromMs) {
    if (m_tracks.isEmpty() || !m_pipeline)
        return;
    // With the sound held at 5000 ms, play(5020) resumes the same sink and ignores the 20 ms
    // difference, while play(5040) goes on to make a new sink.
    if (m_held && !m_playing && qAbs(fromMs - position()) <= HELD_SLACK_MS) {
        m_held = false;
        m_playing = true;
        QMetaObject::invokeMethod(m_pipeline, [p = m_pipeline] { p->resume(); });
        return;
    }
    m_held = false;
    const IoModule::Factories* io = IoModule::factories(IoModule::Media);
    if (!io) {
        // Queued, so that play() has returned before the caller hears of the failure.
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit failed(QStringLiteral("no audio output: ") + IoModule::error(IoModule::Media));
            },
            Qt::QueuedConnection);
        return;
    }
    // Made here, where the outputs are listed; it plays on the pipeline's thread.
    std::shared_ptr<PcmSink> sink(io->sink(m_deviceId.isEmpty() ? defaultDevice() : m_deviceId));
    const Track& track = m_tracks.first();
    // A negative position starts at frame 0, one past the end at the track's length. m_startMs is
    // computed back from the bounded frame, so position() answers with the real start.
    const qint64 frame = qBound<qint64>(0, fromMs * PcmFormat::RATE / 1000, track.frames);
    m_startMs = msOf(frame);
    m_playing = true;
    // Until the pipeline reports this run as heard, position() returns m_startMs, not a place from
    // the previous run.
    const quint64 run = ++m_run;
    m_pipeline->want(run);
    QMetaObject::invokeMethod(m_pipeline, [p = m_pipeline, run, serial = track.serial, frame,
                                           sink] { p->start(run, serial, frame, sink); });
}

// Only a playing sound can become held; a second stop() does nothing.
void PcmPlayer::stop() {
    if (!m_playing || !m_pipeline)
        return;
    m_held = true;
    m_playing = false;
    QMetaObject::invokeMethod(m_pipeline, [p = m_pipeline] { p->suspend(); });
}

// play() passes no rate to start(), so the pipeline learns of it only here.
void PcmPlayer::setRate(double rate) {
    if (rate <= 0 || qFuzzyCompare(rate, m_rate) || !m_pipeline)
        return;
    m_rate = rate;
    QMetaObject::invokeMethod(m_pipeline, [p = m_pipeline, rate] { p->setRate(rate); });
}

// A report on a recording that is no longer first, for example after load(), is dropped. When the
// queued one follows, m_playing stays true and the list moves up before the signal, so a slot sees
// the new file and can queue another.
void PcmPlayer::pipelineEnded(quint64 serial, bool continued) {
    if (m_tracks.isEmpty() || m_tracks.first().serial != serial)
        return;
    if (continued) {
        if (m_tracks.size() < 2)
            return;
        m_tracks.removeFirst();
        m_startMs = 0;
        emit ended(true);
        return;
    }
    m_playing = false;
    m_held = false;
    m_startMs = 0;
    emit ended(false);
}

// The tracks stay, so play() can be tried again; with m_held cleared it makes a new sink.
void PcmPlayer::pipelineFailed(const QString& why) {
    m_playing = false;
    m_held = false;
    emit failed(why);
}

QString PcmPlayer::file() const {
    return m_tracks.isEmpty() ? QString() : m_tracks.first().file;
}

QString PcmPlayer::queuedFile() const {
    return m_tracks.size() > 1 ? m_tracks.at(1).file : QString();
}

qint64 PcmPlayer::duration() const {
    return m_tracks.isEmpty() ? 0 : msOf(m_tracks.first().frames);
}

qint64 PcmPlayer::position() const {
    if (m_tracks.isEmpty() || !m_pipeline)
        return 0;
    const PcmPipeline::Heard heard = m_pipeline->heard();
    if (heard.run != m_run)
        return m_startMs;
    if (heard.serial == m_tracks.first().serial)
        return qMin(duration(), msOf(heard.frame));
    // The next recording already sounds; the player hears of it on the next turn.
    if (m_tracks.size() > 1 && heard.serial == m_tracks.at(1).serial)
        return duration();
    return m_startMs;
}
