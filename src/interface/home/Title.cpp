/*
 * Shows the home screen's title in the interface language and fades it in. update sets the text,
 * the window's title and the font without touching the fade, so it can run again on its own; init
 * hides the field, calls update and then starts the fade.
 */
#include "interface/home/Title.h"

#include "interface/shared/EntryAnimations.h"
#include "interface/shared/PartServices.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QPropertyAnimation>

namespace Home {

Title::Title()
    : Node(QStringLiteral("ttl")) {
    setSize({300, 88});
    m_field = add(new TextField({300, 88}), QStringLiteral("text"));
    m_field->setMultiline(false);
    m_fade = new QPropertyAnimation(m_field, "opacity", this);
    m_fade->setEasingCurve(QEasingCurve::OutBack);
}

void Title::init() {
    m_field->setOpacity(0);
    update();
    // TIME is in seconds, while the animation takes whole milliseconds.
    m_fade->setDuration(qRound(EntryAnimations::TIME * 1000));
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->start();
}

void Title::update() {
    const QString title =
        servicesOf(this).data().hme.text(QStringLiteral("ttl/") + settingsOf(this).language);
    m_field->setText(title);
    // The window is named as the home screen names the app, in the interface language.
    if (Stage* stage = Stage::of(this); stage && !title.isEmpty())
        stage->setWindowTitle(title);
    // Any language other than Language::FA takes the Latin face, with its own size and spacing.
    if (settingsOf(this).language == Language::FA)
        Fonts::setFont(settingsOf(this).language, m_field, Fonts::HOMA, 55, 18, Colours::Zersh_M,
                       Alignment::C);
    else
        Fonts::setFont(settingsOf(this).language, m_field, Fonts::FRANKLIN, 43, -12,
                       Colours::Zersh_M, Alignment::C);
}

} // namespace Home
