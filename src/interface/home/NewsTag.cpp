/*
 * Draws the announcement tag with a Persian and an English caption in one label node, each
 * registered as a state under its language's name. A single opacity animation is kept with the tag
 * and reused. The tag starts hidden, and its visibility matters outside: HomeScreen gives up its
 * overlay picture while the tag shows.
 */
#include "interface/home/NewsTag.h"

#include "interface/shared/PartServices.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/Settings.h"

#include <QPropertyAnimation>

namespace Home {

namespace {
const QString PAPER = QStringLiteral("#f3e9d2");
}

NewsTag::NewsTag()
    : Node(QStringLiteral("nwsCvr")) {
    setSize({200, 56});
    add(new SvgArt(QStringLiteral("hme_nws_tag.svg"), {200, 56}), QStringLiteral("tag"));
    auto* label = add(new Node(), QStringLiteral("textMc"), {16, 6});
    m_label = label;
    label->setSize({180, 44});
    auto* fa = new TextField({180, 44}, label);
    fa->setMultiline(false);
    fa->setText(QStringLiteral("اطلاعیه"));
    Fonts::setFont(Language::FA, fa, Fonts::HOMA, 28, 0, PAPER, Alignment::C, 0, false, true);
    auto* en = new TextField({180, 44}, label);
    en->setMultiline(false);
    en->setText(QStringLiteral("Announcement"));
    en->setPos(0, 7);
    Fonts::setFont(Language::EN, en, Fonts::FRANKLIN, 22, 0, PAPER, Alignment::C, 0, false, false,
                   true);
    // The state names must be the ones setLanguage() passes to setState().
    label->addState(Language::FA, fa);
    label->addState(Language::EN, en);
    m_fade = new QPropertyAnimation(this, "opacity", this);
    setVisible(false);
}

// Any setting other than Language::FA selects the English caption. HomeScreen::update() calls this
// only while the tag is visible.
void NewsTag::setLanguage() {
    m_label->setState(settingsOf(this).language == Language::FA ? Language::FA : Language::EN);
}

void NewsTag::show(qreal seconds) {
    setLanguage();
    m_fade->stop();
    setOpacity(0);
    setVisible(true);
    m_fade->setDuration(qRound(seconds * 1000));
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->start();
}

void NewsTag::hide() {
    m_fade->stop();
    setVisible(false);
}

} // namespace Home
