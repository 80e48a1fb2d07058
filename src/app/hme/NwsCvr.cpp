/*
 * Shows an announcement tag that fades in. The Persian and English texts are built once as two
 * states of one label; show() picks the state from the interface language and starts the fade, and
 * hide() takes the tag away at once.
 */
#include "app/hme/NwsCvr.h"

#include "app/PartServices.h"
#include "ast/Aln.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/Settings.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"

#include <QPropertyAnimation>

namespace hme {

namespace {
const QString PAPER = QStringLiteral("#f3e9d2");
}

NwsCvr::NwsCvr()
    : Node(QStringLiteral("nwsCvr")) {
    setSize({200, 56});
    add(new SvgArt(QStringLiteral("hme_nws_tag.svg"), {200, 56}), QStringLiteral("tag"));
    auto* label = add(new Node(), QStringLiteral("textMc"), {16, 6});
    m_label = label;
    label->setSize({180, 44});
    auto* fa = new TextField({180, 44}, label);
    fa->setMultiline(false);
    fa->setText(QStringLiteral("اطلاعیه"));
    Fnt::setFont(Lng::FA, fa, Fnt::HOMA, 28, 0, PAPER, Aln::C, 0, false, true);
    auto* en = new TextField({180, 44}, label);
    en->setMultiline(false);
    en->setText(QStringLiteral("Announcement"));
    en->setPos(0, 7);
    Fnt::setFont(Lng::EN, en, Fnt::FRANKLIN, 22, 0, PAPER, Aln::C, 0, false, false, true);
    label->addState(Lng::FA, fa);
    label->addState(Lng::EN, en);
    m_fade = new QPropertyAnimation(this, "opacity", this);
    setVisible(false);
}

// Anything but Persian falls back to English. A language change while the tag is up needs another
// call of this method to be seen.
void NwsCvr::setLanguage() {
    m_label->setState(settingsOf(this).lng == Lng::FA ? Lng::FA : Lng::EN);
}

// Stopping the fade and setting the opacity to 0 before the tag turns visible keeps a repeated
// call from flashing the old opacity. Seconds become whole milliseconds: 0.35 gives 350.
void NwsCvr::show(qreal seconds) {
    setLanguage();
    m_fade->stop();
    setOpacity(0);
    setVisible(true);
    m_fade->setDuration(qRound(seconds * 1000));
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->start();
}

void NwsCvr::hide() {
    m_fade->stop();
    setVisible(false);
}

} // namespace hme
