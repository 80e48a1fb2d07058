#include "services/NativePlayer.h"

#include "platform/Log.h"
#include "platform/Mpris.h"
#include "platform/PcmPlayer.h"
#include "platform/Storage.h"
#include "services/StorageFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <QUrl>

namespace {
// The now-playing artwork as a file the desktop can open, drawn when first needed.
QString artworkUrl() {
    const QString file = Storage::path(QStringLiteral("np_artwork.png"));
    QString url = QUrl::fromLocalFile(file).toString();
    // A link in its place would lead the drawing out of storage.
    if (!StorageFiles::clearWay(file))
        return QString();
    if (QFileInfo::exists(file))
        return url;
    QSvgRenderer art(QStringLiteral(":/art/np_artwork.svg"));
    if (!art.isValid() || !QDir().mkpath(QFileInfo(file).path()))
        return QString();
    QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    art.render(&painter);
    painter.end();
    return image.save(file) ? url : QString();
}
} // namespace

NativePlayer::NativePlayer(std::function<NowPlaying()> nowPlaying, QObject* parent)
    : AudioPlayer(parent)
    , m_nowPlaying(std::move(nowPlaying)) {}

NativePlayer::~NativePlayer() {
    dropService();
}

void NativePlayer::dropService() {
    delete m_mpris;
    m_mpris = nullptr;
    m_registered = false;
}

void NativePlayer::later(int ms, void (NativePlayer::*fn)()) {
    PcmPlayer* player = pcm();
    if (!player)
        return;
    QTimer::singleShot(ms, player, [this, fn] { (this->*fn)(); });
}

void NativePlayer::created() {
    pcm()->setRate(m_speed);
    later(500, &NativePlayer::registerService);
}

void NativePlayer::registerService() {
    if (!m_mpris) {
        m_mpris = new Mpris();
        connect(m_mpris, &Mpris::playRequested, this, &NativePlayer::remotePlay);
        connect(m_mpris, &Mpris::pauseRequested, this, &NativePlayer::remotePause);
        connect(m_mpris, &Mpris::stopRequested, this, &NativePlayer::remoteStop);
        connect(m_mpris, &Mpris::seekRequested, this, &NativePlayer::remoteSeek);
        connect(m_mpris, &Mpris::rateRequested, this,
                [this](double rate) { setSpeed(qBound(1.0, rate, 1.375)); });
        m_mpris->positionSource = [this] { return position(); };
        m_mpris->durationSource = [this] { return duration(); };
    }
    if (!m_registered)
        m_registered = m_mpris->registerService();
    // The recording may have started before the service existed.
    changed();
}

void NativePlayer::failed(const QString& why) {
    MLOG << "onError: " << why;
    // The native player is given up for the run; the in-process one takes over. It has no
    // media controls: the service goes rather than tell of a player that no longer sounds.
    release();
    dropService();
    emit gaveUp();
}

void NativePlayer::changed() {
    if (!m_mpris)
        return;
    PcmPlayer* player = pcm();
    const bool loaded = player && player->isLoaded();
    const Mpris::Status status = !loaded               ? Mpris::Stopped
                                 : player->isPlaying() ? Mpris::Playing
                                 : isPaused()          ? Mpris::Paused
                                                       : Mpris::Stopped;
    m_mpris->setState(status, loaded);
}

void NativePlayer::played() {
    later(250, &NativePlayer::publish);
}

void NativePlayer::loading() {
    // A page that already sounds on from the last one is told at once, title, id and length
    // together; a recording still being opened is told once it has had time to load.
    if (pcm() && pcm()->isPlaying())
        publish();
    else
        later(550, &NativePlayer::publish);
}

void NativePlayer::sought(qint64 ms) {
    if (m_mpris)
        m_mpris->seeked(ms);
}

void NativePlayer::setSpeed(double rate) {
    m_speed = rate;
    later(200, &NativePlayer::publish);
}

void NativePlayer::remotePause() {
    if (!pcm() || !pcm()->isPlaying())
        return;
    pause();
    emit pausedElsewhere();
}

void NativePlayer::remotePlay() {
    if (!pcm() || !pcm()->isLoaded() || pcm()->isPlaying())
        return;
    // Through the owner, so that the seek bar follows whichever way playback was paused.
    emit playRequested();
    emit resumedElsewhere();
}

void NativePlayer::remoteStop() {
    if (!pcm() || !pcm()->isLoaded())
        return;
    pause();
    // Stopped: the next play starts the recording from its beginning.
    emit movedElsewhere(0);
    setResume(0, false);
    if (m_mpris)
        m_mpris->seeked(0);
    emit pausedElsewhere();
}

void NativePlayer::remoteSeek(qint64 ms) {
    if (!pcm() || !pcm()->isLoaded() || ms < 0 || ms >= pcm()->duration())
        return;
    // The fill goes where the recording goes, as after a tap on the seek bar.
    emit movedElsewhere(ms);
    if (pcm()->isPlaying()) {
        seek(ms);
        return;
    }
    // Not playing: it stays so, to resume from there.
    setResume(ms, true);
    if (m_mpris)
        m_mpris->seeked(ms);
}

void NativePlayer::publish() {
    if (!pcm())
        return;
    const NowPlaying now = m_nowPlaying ? m_nowPlaying() : NowPlaying();
    Mpris::Info info;
    info.title = now.title;
    info.artist = now.artist;
    info.artUrl = artworkUrl();
    info.trackId = now.trackId;
    info.lengthMs = duration();
    if (m_mpris) {
        m_mpris->publish(info);
        changed();
        m_mpris->setRate(m_speed);
    }
    pcm()->setRate(m_speed);
}
