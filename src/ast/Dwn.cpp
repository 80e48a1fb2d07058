/*
 * Fetches a recording over a single reused HttpGet and writes it to a slot file. start keeps the
 * request in static fields, which the later callbacks read; onFinished then ends in fail or saved.
 * From saved, a main download goes on to playback, while a prefetch only lines up its slot. Once
 * forceStop is set, the callbacks change nothing more until the next start clears it.
 */
#include "ast/Dwn.h"

#include "ast/AudPlayer.h"
#include "ast/AudUi.h"
#include "ast/ContentUrls.h"
#include "ast/Fil.h"
#include "ast/Selection.h"
#include "platform/HttpGet.h"
#include "platform/Log.h"
#include "platform/RunState.h"

bool Dwn::forceStop = false;
// A phone on a poor network may wait long for the first bytes; a stream that says nothing for
// this long is dead.
int Dwn::timeoutMs = 20000;
const ContentUrls* Dwn::urls = nullptr;
QString Dwn::_nme;
bool Dwn::_ply = false;
bool Dwn::_prg = false;
QString Dwn::_url;
int Dwn::_chp = 0;
int Dwn::_pge = 0;
HttpGet* Dwn::_get = nullptr;

namespace {
// More than this many bytes before progress shows, and a recording must be longer than it.
constexpr qint64 PRG_MIN = 1024;
constexpr qint64 REC_MIN = 1000;
} // namespace

MIRVALE_RUN_RESET([] {
    Dwn::close();
    Dwn::forceStop = false;
    Dwn::timeoutMs = 20000;
})

void Dwn::start(const QString& nme, bool ply, bool prg, int nxt, const Selection& selection,
                const Settings& settings) {
    _nme = nme;
    _ply = ply;
    _prg = prg;
    forceStop = false;
    _chp = static_cast<int>(selection.chpNum);
    // Fixed now, so a page turn during the transfer does not change which page the slot is
    // recorded as holding.
    _pge = static_cast<int>(selection.pgeNum) + nxt;
    _url = urls ? urls->getDwnUrl(_chp, _pge, settings) : QString();
    MLOG << "dwnUrl: " << _url;
    // Drops the previous transfer and its connections first; otherwise the reused object would
    // call the handlers once more for each earlier start.
    close();
    if (_url.isEmpty()) {
        fail(QStringLiteral("no recording in this text language"));
        return;
    }
    if (!_get)
        _get = new HttpGet();
    HttpGet* get = _get;
    QObject::connect(get, &HttpGet::progress, get, &Dwn::onProgress);
    QObject::connect(get, &HttpGet::finished, get, [](bool) { onFinished(); });
    get->get(_url, timeoutMs);
}

void Dwn::close() {
    if (!_get)
        return;
    // Disconnected before closing, so that nothing the closing may emit reaches onFinished.
    _get->disconnect();
    _get->close();
}

bool Dwn::isFetching(int chp, int pge) {
    return _get && _get->isRunning() && !forceStop && _chp == chp && _pge == pge;
}

void Dwn::promote() {
    if (!_get || !_get->isRunning())
        return;
    _ply = true;
    _prg = true;
    // saved calls AudPlayer::start, which plays the slot named here, so it must be the one being
    // filled.
    AudPlayer::nxtSnd = _nme;
}

void Dwn::onProgress(qint64 received, qint64 total) {
    if (forceStop || !_prg || received <= PRG_MIN)
        return;
    // Multiplied before dividing to keep the integer result: 50000 of 200000 bytes gives 25. An
    // unknown total shows as 0.
    const int percent = total > 0 ? static_cast<int>(received * 100 / total) : 0;
    AudUi::cvrPer(percent);
}

void Dwn::onFinished() {
    // Body and error are copied out before close ends the transfer.
    const QByteArray bytes = _get->body();
    const QString error = _get->errorText();
    close();
    if (forceStop)
        return;
    if (!error.isEmpty()) {
        fail(QStringLiteral("onError: ") + error);
        return;
    }
    if (bytes.size() <= REC_MIN) {
        fail(QStringLiteral("Error: %1 bytes is no recording").arg(bytes.size()));
        return;
    }
    // Written whole through a temporary file: a slot file is either complete or absent.
    if (!Fil::writeBytes(AudPlayer::slotFile(_nme), bytes)) {
        fail(QStringLiteral("Save ERR! ") + _nme);
        return;
    }
    saved();
}

void Dwn::fail(const QString& why) {
    MLOG << why << " (" << _url << ")";
    // A failed prefetch is logged but leaves the cover alone.
    if (forceStop || !_ply)
        return;
    AudUi::showFailed();
}

void Dwn::saved() {
    if (forceStop)
        return;
    // Recorded before start, which needs to know the page this slot holds.
    AudPlayer::slotSaved(_nme, _chp, _pge);
    if (_ply) {
        AudUi::showPlaying();
        AudPlayer::start();
    } else if (AudPlayer::nxtSnd != _nme) {
        // Reached when, say, "s1" is next and "s2" was just saved; a slot already next is not
        // switched away.
        AudPlayer::switchNxtSnd();
        AudPlayer::queueNxt();
    }
}
