/*
 * Covers the seek bar with a message: the starting text, a download percentage or an error.
 * init(), setPer() and setErr() replace the text through setText() and leave visibility alone, so
 * a caller that wants the message seen also calls show().
 */
#include "app/shw/Cvr.h"

#include "app/PartServices.h"
#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/Services.h"
#include "ast/Settings.h"
#include "platform/TextField.h"

#include <QPainter>

namespace shw {

Cvr::Cvr()
    : Node(QStringLiteral("cvr")) {
    setSize(SIZE);
    // With this flag set Qt would not call paint(), and the bar would show behind the text.
    setFlag(ItemHasNoContents, false);
    m_field = add(new TextField(SIZE), QStringLiteral("txt"));
    m_field->setMultiline(false);
}

// Doubles as the reset: it is called again before each fetch and when the player closes, to
// replace an old percentage or error.
void Cvr::init() {
    setText(servicesOf(this).data().shw.text(QStringLiteral("player/sndStt/Stt/") +
                                             settingsOf(this).lng));
}

void Cvr::setPer(int percent) {
    setText(QString::number(percent) + QStringLiteral(" %"));
}

void Cvr::setErr() {
    setText(servicesOf(this).data().shw.text(QStringLiteral("player/sndStt/Err/") +
                                             settingsOf(this).lng));
}

// The font is set again with each text, so a language changed since the last message takes effect
// here.
void Cvr::setText(const QString& text) {
    m_field->setText(text);
    setFont();
}

void Cvr::setFont() {
    if (settingsOf(this).lng == Lng::FA)
        Fnt::setFont(settingsOf(this).lng, m_field, Fnt::HOMA, 44, 14, Col::Zersh_M, Aln::C);
    else
        Fnt::setFont(settingsOf(this).lng, m_field, Fnt::FRANKLIN, 33, -18, Col::Zersh_M, Aln::C);
}

void Cvr::show() {
    setVisible(true);
}

void Cvr::hide() {
    setVisible(false);
}

QString Cvr::text() const {
    return m_field->text();
}

void Cvr::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // The cartouche's paper, so the seek bar beneath does not show through.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xf3, 0xe9, 0xd2));
    // Inset by 50 at both sides and 52 high. Player puts the cover at y = 26, so the paper reaches
    // from 30 to 82 and hides the bar, which lies between 38 and 74.
    painter->drawRoundedRect(QRectF(QPointF(50, 4), QSizeF(SIZE.width() - 100, 52)), 20, 20);
}

} // namespace shw
