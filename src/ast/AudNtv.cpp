#include "ast/AudNtv.h"

#include "ast/AudPlayer.h"
#include "ast/AudUi.h"
#include "ast/Evt.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"
#include "ast/Snd.h"
#include "platform/Log.h"
#include "platform/Mpris.h"
#include "platform/PcmPlayer.h"
#include "platform/RunState.h"
#include "platform/Storage.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QTimer>
#include <QUrl>

QString AudNtv::_nme;
PcmPlayer* AudNtv::_player = nullptr;
bool AudNtv::_inited = false;
double AudNtv::_playSpeed = 1;

namespace {
Mpris*& mpris() {
    static Mpris* service = nullptr;
    return service;
}

bool remoteRegistered = false;
// Paused since the recording last played; a loaded recording that is neither playing nor paused
// has ended or been stopped.
bool paused = false;

// Tells the desktop what sounds now.
void tell() {
    Mpris* service = mpris();
    if (!service)
        return;
    PcmPlayer* player = AudNtv::player();
    const bool loaded = player && player->isLoaded();
    const Mpris::Status status = !loaded               ? Mpris::Stopped
                                 : player->isPlaying() ? Mpris::Playing
                                 : paused              ? Mpris::Paused
                                                       : Mpris::Stopped;
    service->setState(status, loaded);
}

// Runs `fn` after `ms` unless the player it was meant for has gone.
void later(int ms, void (*fn)()) {
    QPointer<PcmPlayer> player = AudNtv::player();
    if (!player)
        return;
    QTimer::singleShot(ms, player, [fn] { fn(); });
}

// The now-playing artwork as a file the desktop can open, drawn when first needed.
QString artworkUrl() {
    const QString file = Storage::path(QStringLiteral("np_artwork.png"));
    QString url = QUrl::fromLocalFile(file).toString();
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

MIRVALE_RUN_RESET([] {
    AudNtv::destroy();
    AudNtv::dropService();
})

void AudNtv::dropService() {
    delete mpris();
    mpris() = nullptr;
    remoteRegistered = false;
}

void AudNtv::create() {
    destroy();
    _player = new PcmPlayer();
    _player->setRate(_playSpeed);
    QObject::connect(_player, &PcmPlayer::failed, _player, [](const QString& why) {
        MLOG << "onError: " << why;
        // The native player is given up for the run; the in-process one takes over. It has no
        // media controls: the service goes rather than tell of a player that no longer sounds.
        Snd::ntvPly = false;
        destroy();
        dropService();
    });
    QObject::connect(_player, &PcmPlayer::loaded, _player, [](qint64) { play(); });
    QObject::connect(_player, &PcmPlayer::ended, _player, [](bool continued) {
        paused = false;
        if (!continued)
            _inited = false;
        tell();
        AudPlayer::ended();
    });
    later(500, [] {
        if (!mpris()) {
            mpris() = new Mpris();
            QObject::connect(mpris(), &Mpris::playRequested, [] { remotePlay(); });
            QObject::connect(mpris(), &Mpris::pauseRequested, [] { remotePause(); });
            QObject::connect(mpris(), &Mpris::stopRequested, [] { remoteStop(); });
            QObject::connect(mpris(), &Mpris::seekRequested, [](qint64 ms) { remoteSeek(ms); });
            QObject::connect(mpris(), &Mpris::rateRequested,
                             [](double rate) { setSpeed(qBound(1.0, rate, 1.375)); });
            mpris()->positionSource = [] { return position(); };
            mpris()->durationSource = [] { return duration(); };
        }
        if (!remoteRegistered)
            remoteRegistered = mpris()->registerService();
        // The recording may have started before the service existed.
        tell();
    });
    _inited = true;
}

void AudNtv::loadAndPlay(const QString& nme) {
    const QString file = AudPlayer::slotFile(nme);
    const bool sounding = _player && _player->isPlaying() && _player->file() == file && nme != _nme;
    _nme = nme;
    if (!sounding) {
        if (!_inited || !_player)
            create();
        _player->load(file);
        paused = false;
        tell();
    }
    later(550, [] { nowPlaying(); });
}

void AudNtv::queue(const QString& nme) {
    if (_player)
        _player->queue(AudPlayer::slotFile(nme));
}

void AudNtv::stopAfterEnd() {
    if (_player)
        _player->stop();
    _inited = false;
    paused = false;
    tell();
}

void AudNtv::pause() {
    if (!_player)
        return;
    if (_player->isPlaying()) {
        AudPlayer::plyPos = static_cast<double>(_player->position()) / 1000;
        paused = true;
    }
    _player->stop();
    tell();
}

void AudNtv::play() {
    if (!_player || !_player->isLoaded())
        return;
    _player->play(static_cast<qint64>(AudPlayer::plyPos * 1000));
    paused = false;
    tell();
    later(250, [] { nowPlaying(); });
}

void AudNtv::seek(qint64 tim) {
    // As in the in-process player: the end or beyond is no place to play from.
    if (!_player || !_player->isLoaded() || tim < 0 || tim >= _player->duration())
        return;
    const bool wasPlaying = _player->isPlaying();
    AudPlayer::plyPos = static_cast<double>(tim) / 1000;
    play();
    if (mpris())
        mpris()->seeked(tim);
    // A seek after a pause from the desktop plays again: the screen shows it does.
    if (!wasPlaying)
        Evt::send(Evt::SND_EVENT, AudPlayer::SND_PLAY);
}

void AudNtv::setSpeed(double num) {
    _playSpeed = num;
    later(200, [] { nowPlaying(); });
}

void AudNtv::destroy() {
    if (_player) {
        _player->disconnect();
        _player->stop();
        _player->deleteLater();
        _player = nullptr;
        AudUi::barOff();
        AudPlayer::plyPos = 0;
    }
    _inited = false;
    paused = false;
    tell();
}

qint64 AudNtv::duration() {
    return _player ? _player->duration() : 0;
}

qint64 AudNtv::position() {
    if (!_player)
        return 0;
    return _player->isPlaying() ? _player->position()
                                : static_cast<qint64>(AudPlayer::plyPos * 1000);
}

void AudNtv::remotePause() {
    if (!_player || !_player->isPlaying())
        return;
    pause();
    Evt::send(Evt::SND_EVENT, AudPlayer::SND_PAUSE);
}

void AudNtv::remotePlay() {
    if (!_player || !_player->isLoaded() || _player->isPlaying())
        return;
    // Through the facade, so that the seek bar follows whichever way playback was paused.
    AudPlayer::play();
    Evt::send(Evt::SND_EVENT, AudPlayer::SND_PLAY);
}

void AudNtv::remoteStop() {
    if (!_player || !_player->isLoaded())
        return;
    pause();
    // Stopped: the next play starts the recording from its beginning.
    paused = false;
    AudPlayer::plyPos = 0;
    AudUi::fillAt(0);
    tell();
    if (mpris())
        mpris()->seeked(0);
    Evt::send(Evt::SND_EVENT, AudPlayer::SND_PAUSE);
}

void AudNtv::remoteSeek(qint64 ms) {
    if (!_player || !_player->isLoaded() || ms < 0 || ms >= _player->duration())
        return;
    // The fill goes where the recording goes, as after a tap on the seek bar.
    AudUi::fillAt(ms);
    if (_player->isPlaying()) {
        AudPlayer::seek(ms);
        return;
    }
    // Not playing: it stays so, to resume from there.
    AudPlayer::plyPos = static_cast<double>(ms) / 1000;
    paused = true;
    tell();
    if (mpris())
        mpris()->seeked(ms);
}

void AudNtv::nowPlaying() {
    if (!_player)
        return;
    Services* services = AudUi::services();
    if (!services)
        return;
    const Settings& settings = services->settings();
    const Selection& selection = services->selection();
    Mpris::Info info;
    info.title = AudUi::title();
    const QString& lng = settings.lng;
    if (settings.shwLng == QLatin1String("fa")) {
        info.artist = AudUi::shwText(QStringLiteral("player/lockscreen/artist/") + lng);
    } else if (settings.shwLng == QLatin1String("ar")) {
        const QString n = settings.stnQry == QLatin1String("1")   ? QStringLiteral("n1")
                          : settings.stnQry == QLatin1String("2") ? QStringLiteral("n2")
                                                                  : QStringLiteral("n3");
        info.artist = AudUi::shwText(QStringLiteral("qry/") + n + QLatin1Char('/') + lng);
    }
    info.artUrl = artworkUrl();
    info.trackId =
        QStringLiteral("/org/mirvale/chapter%1/page%2").arg(selection.chpNum).arg(selection.pgeNum);
    if (mpris()) {
        mpris()->publish(info);
        tell();
        mpris()->setRate(_playSpeed);
    }
    _player->setRate(_playSpeed);
}
