#include "ast/AudLcl.h"

#include "ast/AudPlayer.h"
#include "ast/AudUi.h"
#include "platform/IoModule.h"
#include "platform/Log.h"
#include "platform/PcmPlayer.h"

QString AudLcl::_nme;
PcmPlayer* AudLcl::_player = nullptr;

void AudLcl::loadAndPlay(const QString& nme) {
    const QString file = AudPlayer::slotFile(nme);
    // Continuous playback: the slot was queued and is already sounding on from the last page.
    if (_player && _player->isPlaying() && _player->file() == file && nme != _nme) {
        _nme = nme;
        return;
    }
    _nme = nme;
    destroy();
    _player = new PcmPlayer();
    PcmPlayer* player = _player;
    QObject::connect(player, &PcmPlayer::loaded, player, [](qint64) { play(); });
    QObject::connect(player, &PcmPlayer::failed, player, [](const QString& why) {
        MLOG << "Can not play the mp3: " << why;
        // Without the audio module no recording can play: the cover says so rather than a
        // play button that does nothing.
        if (!IoModule::factories(IoModule::Media))
            AudUi::showFailed();
    });
    QObject::connect(player, &PcmPlayer::ended, player, [](bool) { AudPlayer::ended(); });
    player->load(file);
}

void AudLcl::queue(const QString& nme) {
    // Also while the current recording is still being decoded: it is spliced on once loaded.
    if (_player)
        _player->queue(AudPlayer::slotFile(nme));
}

void AudLcl::stopAfterEnd() {
    if (_player)
        _player->stop();
}

void AudLcl::play() {
    if (_player && _player->isLoaded())
        _player->play(static_cast<qint64>(AudPlayer::plyPos));
}

void AudLcl::pause() {
    if (!_player || !_player->isPlaying())
        return;
    AudPlayer::plyPos = static_cast<double>(_player->position());
    _player->stop();
}

void AudLcl::seek(qint64 tim) {
    if (!_player || !_player->isLoaded() || tim >= _player->duration() || tim < 0)
        return;
    AudPlayer::plyPos = static_cast<double>(tim);
    _player->stop();
    play();
}

void AudLcl::destroy() {
    if (!_player)
        return;
    if (_player->isPlaying()) {
        _player->stop();
        AudUi::barOff();
    }
    // A paused recording is not resumed by the next one.
    AudPlayer::plyPos = 0;
    _player->disconnect();
    _player->deleteLater();
    _player = nullptr;
}

qint64 AudLcl::duration() {
    return _player ? _player->duration() : 0;
}

qint64 AudLcl::position() {
    if (!_player || !_player->isLoaded())
        return 0;
    return _player->isPlaying() ? _player->position() : static_cast<qint64>(AudPlayer::plyPos);
}
