#include "ast/AudNtv.h"

#include "ast/AudPlayer.h"
#include "ast/AudUi.h"
#include "ast/Dta.h"
#include "ast/Evt.h"
#include "ast/Snd.h"
#include "ast/Stn.h"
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
    delete mpris();
    mpris() = nullptr;
    remoteRegistered = false;
})

void AudNtv::create() {
    destroy();
    _player = new PcmPlayer();
    _player->setRate(_playSpeed);
    QObject::connect(_player, &PcmPlayer::failed, _player, [](const QString& why) {
        MLOG << "onError: " << why;
        // The native player is given up for the run; the in-process one takes over.
        Snd::ntvPly = false;
        destroy();
    });
    QObject::connect(_player, &PcmPlayer::loaded, _player, [](qint64) { play(); });
    QObject::connect(_player, &PcmPlayer::ended, _player, [](bool continued) {
        if (!continued) {
            _inited = false;
            if (mpris())
                mpris()->setPlaying(false);
        }
        AudPlayer::ended();
    });
    later(500, [] {
        if (!mpris()) {
            mpris() = new Mpris();
            QObject::connect(mpris(), &Mpris::playRequested, [] { remotePlay(); });
            QObject::connect(mpris(), &Mpris::pauseRequested, [] { remotePause(); });
            QObject::connect(mpris(), &Mpris::rateRequested,
                             [](double rate) { setSpeed(qBound(1.0, rate, 1.375)); });
            mpris()->positionSource = [] { return position(); };
        }
        if (!remoteRegistered)
            remoteRegistered = mpris()->registerService();
        // The recording may have started before the service existed.
        if (_player)
            mpris()->setPlaying(_player->isPlaying());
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
    if (mpris())
        mpris()->setPlaying(false);
}

void AudNtv::pause() {
    if (!_player)
        return;
    if (_player->isPlaying())
        AudPlayer::plyPos = static_cast<double>(_player->position()) / 1000;
    _player->stop();
    if (mpris())
        mpris()->setPlaying(false);
}

void AudNtv::play() {
    if (!_player || !_player->isLoaded())
        return;
    _player->play(static_cast<qint64>(AudPlayer::plyPos * 1000));
    if (mpris())
        mpris()->setPlaying(true);
    later(250, [] { nowPlaying(); });
}

void AudNtv::seek(qint64 tim) {
    // As in the in-process player: the end or beyond is no place to play from.
    if (!_player || !_player->isLoaded() || tim < 0 || tim >= _player->duration())
        return;
    AudPlayer::plyPos = static_cast<double>(tim) / 1000;
    play();
    if (mpris())
        mpris()->seeked(tim);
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
        if (mpris())
            mpris()->setPlaying(false);
    }
    _inited = false;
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
    pause();
    Evt::send(Evt::SND_EVENT, AudPlayer::SND_PAUSE);
}

void AudNtv::remotePlay() {
    play();
    Evt::send(Evt::SND_EVENT, AudPlayer::SND_PLAY);
}

void AudNtv::nowPlaying() {
    if (!_player)
        return;
    Mpris::Info info;
    info.title = AudUi::title();
    const QString& lng = Stn::lng;
    if (Stn::shwLng == QLatin1String("fa")) {
        info.artist = Dta::shw.text(QStringLiteral("player/lockscreen/artist/") + lng);
    } else if (Stn::shwLng == QLatin1String("ar")) {
        const QString n = Stn::stnQry == QLatin1String("1")   ? QStringLiteral("n1")
                          : Stn::stnQry == QLatin1String("2") ? QStringLiteral("n2")
                                                              : QStringLiteral("n3");
        info.artist = Dta::shw.text(QStringLiteral("qry/") + n + QLatin1Char('/') + lng);
    }
    info.artUrl = artworkUrl();
    info.positionMs = position();
    info.durationMs = duration();
    if (mpris()) {
        mpris()->publish(info);
        mpris()->setPlaying(_player->isPlaying());
        mpris()->setRate(_playSpeed);
    }
    _player->setRate(_playSpeed);
}
