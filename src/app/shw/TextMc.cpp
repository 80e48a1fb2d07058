#include "app/shw/TextMc.h"

#include "app/PartServices.h"
#include "app/shw/TxtBrd.h"
#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/PgeHelper.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"
#include "platform/FontRegistry.h"
#include "platform/PageText.h"
#include "platform/ScrollArea.h"

#include <QFontMetricsF>

#include <cmath>

namespace shw {

TextMc::TextMc()
    : Node(QStringLiteral("textMc")) {
    setSize(TxtBrd::SIZE);
    m_field = add(new PageText(TxtBrd::SIZE.width()), QStringLiteral("txt"), {0, TOP});
    connect(m_field, &PageText::laidOut, this, &TextMc::fitToText);
}

void TextMc::init() {
    // What the board shows of a new page is laid out before it is painted; the rest follows.
    m_field->setFirstHeight(TxtBrd::SIZE.height() + TOP);
    fitToText();
}

void TextMc::update() {
    const QString page =
        PgeHelper::pgeTxt(servicesOf(this).data(), settingsOf(this).shwLng,
                          static_cast<int>(selectionOf(this).chpNum),
                          static_cast<int>(selectionOf(this).pgeNum)) +
        QLatin1Char(' ');
    // Every page starts at its top, also when the last one was scrolled or still moving.
    if (auto* area = qobject_cast<ScrollArea*>(parentObject()))
        area->scrollTo(0);
    else
        setY(0);
    // A new format goes in before the text, so the page is laid out once in it, not first in
    // the format of the page before.
    const QString key = settingsOf(this).lng + settingsOf(this).shwLng + settingsOf(this).stnSiz;
    if (key != m_formatKey) {
        m_formatKey = key;
        m_field->setText(QString());
        applyRow();
    }
    m_field->setText(page + QLatin1Char('\n'));
}

void TextMc::setFont() {
    applyRow();
}

void TextMc::applyRow() {
    const QString& lng = settingsOf(this).shwLng;
    const unsigned size = Fnt::getSiz(settingsOf(this).stnSiz, lng);
    // 1.44 x size, the fraction dropped; whole numbers avoid 1.44 * 50 landing below 72.
    unsigned lineHeight = size * 144 / 100;
    // The Quran face keeps room above its letters for the pause signs and the stacked marks
    // and below them for the low marks; set any closer than its own line spacing, the marks of
    // one line run into the letters of the next.
    if (lng == Lng::AR)
        lineHeight = static_cast<unsigned>(
            std::ceil(QFontMetricsF(FontRegistry::font(Fnt::NASKH, size)).lineSpacing()));
    // A printed page widens the spaces between words; the engine's own justification of
    // Arabic script opens gaps between joined letters instead.
    m_field->setSpaceJustified(lng == Lng::AR || lng == Lng::FA);
    // The Arabic page holds its verses in one paragraph; the line before them (the basmala
    // above a chapter's first verse) stands centred, as a printed mushaf sets it.
    m_field->setHeadingsCentred(lng == Lng::AR);
    if (lng == Lng::AR)
        Fnt::setFont(settingsOf(this).lng, m_field, Fnt::NASKH, size, 30, Col::Siah_H, Aln::J,
                     lineHeight, true, true);
    else if (lng == Lng::FA)
        Fnt::setFont(settingsOf(this).lng, m_field, Fnt::ZAR, size, 30, Col::Siah_H, Aln::J,
                     lineHeight, true, true);
    else
        Fnt::setFont(settingsOf(this).lng, m_field, Fnt::FRANKLIN, size, 20, Col::Siah_M, Aln::J,
                     lineHeight, true, false, true);
}

QString TextMc::text() const {
    return m_field->text();
}

void TextMc::fitToText() {
    const qreal height = TOP + m_field->size().height() + BOTTOM;
    setSize({TxtBrd::SIZE.width(), height});
}

} // namespace shw
