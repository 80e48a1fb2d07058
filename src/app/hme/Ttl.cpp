#include "app/hme/Ttl.h"

#include "app/Anm.h"
#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/Dta.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/Stn.h"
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
    const QString title = Dta::hme.text(QStringLiteral("ttl/") + Stn::lng);
    m_field->setText(title);
    // The window is named as the home screen names the app, in the interface language.
    if (Stage* stage = Stage::instance(); stage && !title.isEmpty())
        stage->setWindowTitle(title);
    if (Stn::lng == Lng::FA)
        Fnt::setFont(m_field, Fnt::HOMA, 55, 18, Col::Zersh_M, Aln::C);
    else
        Fnt::setFont(m_field, Fnt::FRANKLIN, 43, -12, Col::Zersh_M, Aln::C);
}

} // namespace hme
