/*
 * Builds a small tree of nodes that the audio engine can address by name, and operates it the way
 * the audio button would. The constructor lays out the tree, entered() supplies texts and a
 * default selection and starts recording sound events, and leaving() drops that listener.
 * openPlayer() and closePlayer() swap the page selector for the player and start or destroy the
 * engine. Texts written to the cover accumulate, so a test can check their sequence as well as the
 * last one.
 */
#include "StandInShw.h"

#include "app/_loading/Loading.h"
#include "app/App.h"
#include "app/Pth.h"
#include "ast/AudPlayer.h"
#include "ast/Dta.h"
#include "ast/Evt.h"
#include "ast/Fil.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Sel.h"
#include "ast/Stn.h"

#include <QFile>

StandInCvr::StandInCvr() {
    setSize({540, 60});
}

void StandInCvr::init() {
    setText(Dta::shw.text(QStringLiteral("player/sndStt/Stt/") + Stn::lng));
}

void StandInCvr::setPer(int percent) {
    setText(QString::number(percent) + QStringLiteral(" %"));
}

void StandInCvr::setErr() {
    setText(Dta::shw.text(QStringLiteral("player/sndStt/Err/") + Stn::lng));
}

void StandInCvr::setText(const QString& text) {
    m_text = text;
    shown.append(text);
}

void StandInBdy::update() {
    ++updates;
    auto* btnR = child<Node>(QStringLiteral("btnR"));
    const int chp = static_cast<int>(Sel::chpNum);
    // In a chapter of 3 pages the button shows on pages 1 and 2 and is hidden on page 3.
    btnR->setVisible(static_cast<int>(Sel::pgeNum) < PgeHelper::chpTtlPge(chp));
    child<StandInLabel>(QStringLiteral("txtMc"))->label =
        QStringLiteral("%1 (%2-%3)")
            .arg(Qrn::getChpNme(chp))
            .arg(PgeHelper::pgeVerAz(chp, static_cast<int>(Sel::pgeNum)))
            .arg(PgeHelper::pgeVerTa(chp, static_cast<int>(Sel::pgeNum)));
}

StandInShw::StandInShw()
    : Screen(QStringLiteral("shw")) {
    setSize({600, 1000});
    bdy = add(new StandInBdy(), QStringLiteral("bdy"));
    player = bdy->add(new Node(), QStringLiteral("player"), {30, 800});
    cvr = player->add(new StandInCvr(), QStringLiteral("cvr"));
    bar = player->add(new StandInSwitch(), QStringLiteral("bar"));
    bar->setSize({500, 40});
    bar->add(new Node(), QStringLiteral("sld"));
    selPge = bdy->add(new Node(), QStringLiteral("selPge"), {0, 800});
    selPge->add(new Node(), QStringLiteral("btnL"));
    txtMc = selPge->add(new StandInLabel(), QStringLiteral("txtMc"));
    btnR = selPge->add(new Node(), QStringLiteral("btnR"));
    auto* ftr = add(new Node(), QStringLiteral("ftr"), {0, 900});
    btnPly = ftr->add(new StandInSwitch(), QStringLiteral("btnPly"));
    btnPly->addState(QStringLiteral("pus"));
    btnPly->addState(QStringLiteral("ply"));
    btnPly->setVisible(false);
    btnSpd = ftr->add(new StandInSwitch(), QStringLiteral("btnSpd"));
    btnSpd->setVisible(false);
    m107 = add(new Node(), QStringLiteral("m107"));
    add(new Node(), QStringLiteral("m108"));
    player->setVisible(false);
}

void StandInShw::entered() {
    // Texts that are already loaded are kept, so entering again does not read the file a second
    // time.
    if (Dta::shw.isEmpty()) {
        QFile file(Fil::dta(QStringLiteral("pge/shw/txt.xml")));
        if (file.open(QIODevice::ReadOnly))
            Dta::shw.parse(file.readAll());
    }
    // Zero counts as nothing selected. Both defaults must be in place before bdy->update() below,
    // which works out the page total and verse range from them.
    if (Sel::chpNum == 0)
        Sel::chpNum = 1;
    if (Sel::pgeNum == 0)
        Sel::pgeNum = 1;
    Pth::app->loading()->hide();
    cvr->init();
    bdy->update();
    m_snd = Evt::e.listen(Evt::SND_EVENT, this, [this] { sndEvents.append(Evt::txt); });
}

void StandInShw::leaving() {
    m_snd = {};
    Screen::leaving();
}

void StandInShw::openPlayer() {
    selPge->setVisible(false);
    player->setVisible(true);
    // Both sound files are deleted and s1 is named as the next slot before start(), so each
    // opening begins from the same state.
    Fil::del(Fil::s1);
    Fil::del(Fil::s2);
    AudPlayer::nxtSnd = QStringLiteral("s1");
    AudPlayer::start();
}

void StandInShw::closePlayer() {
    btnPly->setVisible(false);
    btnPly->deactivate();
    selPge->setVisible(true);
    player->setVisible(false);
    // This goes through setText(), so closing the player adds the start text to `shown` once more.
    cvr->init();
    cvr->setVisible(true);
    m107->setVisible(true);
    AudPlayer::destroy();
}
