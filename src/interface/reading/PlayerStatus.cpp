/*
 * Shows one line of text on a paper-coloured band: a phrase from the loaded data or a percentage.
 * The texts set here all go through setText, which fills the field and then applies the font of
 * the interface language. Showing and hiding change only visibility, so the last text stays in
 * place until another is set.
 */
#include "interface/reading/PlayerStatus.h"

#include "interface/shared/PartServices.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QPainter>

namespace Reading {

PlayerStatus::PlayerStatus()
    : Node(QStringLiteral("cvr")) {
    setSize(SIZE);
    // With this flag on, Qt would skip paint and the band would be missing.
    setFlag(ItemHasNoContents, false);
    m_field = add(new TextField(SIZE), QStringLiteral("txt"));
    m_field->setMultiline(false);
}

void PlayerStatus::init() {
    // The language is read at the call, so running init again picks up a changed one.
    setText(servicesOf(this).data().shw.text(QStringLiteral("player/sndStt/Stt/") +
                                             settingsOf(this).language));
}

void PlayerStatus::setPer(int percent) {
    setText(QString::number(percent) + QStringLiteral(" %"));
}

void PlayerStatus::setErr() {
    setText(servicesOf(this).data().shw.text(QStringLiteral("player/sndStt/Err/") +
                                             settingsOf(this).language));
}

void PlayerStatus::setText(const QString& text) {
    m_field->setText(text);
    setFont();
}

void PlayerStatus::setFont() {
    if (settingsOf(this).language == Language::FA)
        Fonts::setFont(settingsOf(this).language, m_field, Fonts::HOMA, 44, 14, Colours::Zersh_M,
                       Alignment::C);
    else
        Fonts::setFont(settingsOf(this).language, m_field, Fonts::FRANKLIN, 33, -18,
                       Colours::Zersh_M, Alignment::C);
}

void PlayerStatus::show() {
    setVisible(true);
}

void PlayerStatus::hide() {
    setVisible(false);
}

QString PlayerStatus::text() const {
    return m_field->text();
}

void PlayerStatus::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // The cartouche's paper, so the seek bar beneath does not show through.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xf3, 0xe9, 0xd2));
    // Inset 50 at each side: with a width of 540 the band runs from x 50 to 490, and from y 4 to
    // 56.
    painter->drawRoundedRect(QRectF(QPointF(50, 4), QSizeF(SIZE.width() - 100, 52)), 20, 20);
}

} // namespace Reading
