/*
 * Shows the home title in the interface language and names the window after it. init() fills the
 * text through update() and fades it in; later calls of update() change text and font without a
 * new fade.
 */
#include "app/hme/Ttl.h"

#include "app/PartServices.h"
#include "app/Anm.h"
#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/Services.h"
#include "ast/Settings.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

#include <QPropertyAnimation>

namespace hme {

Ttl::Ttl()
    : Node(QStringLiteral("ttl")) {
    setSize({300, 88});
    m_field = add(new TextField({300, 88}), QStringLiteral("text"));
    m_field->setMultiline(false);
    m_fade = new QPropertyAnimation(m_field, "opacity", this);
    // OutBack runs past its end value before it settles; opacity stops at 1, so the title is fully
    // opaque before the time is up.
    m_fade->setEasingCurve(QEasingCurve::OutBack);
}

void Ttl::init() {
    m_field->setOpacity(0);
    update();
    m_fade->setDuration(qRound(Anm::TIME * 1000));
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->start();
}

void Ttl::update() {
    const QString title =
        servicesOf(this).data().hme.text(QStringLiteral("ttl/") + settingsOf(this).lng);
    // An empty title still clears the field, while the window keeps its former name.
    m_field->setText(title);
    // The window is named as the home screen names the app, in the interface language.
    if (Stage* stage = Stage::of(this); stage && !title.isEmpty())
        stage->setWindowTitle(title);
    if (settingsOf(this).lng == Lng::FA)
        Fnt::setFont(settingsOf(this).lng, m_field, Fnt::HOMA, 55, 18, Col::Zersh_M, Aln::C);
    else
        Fnt::setFont(settingsOf(this).lng, m_field, Fnt::FRANKLIN, 43, -12, Col::Zersh_M, Aln::C);
}

} // namespace hme
