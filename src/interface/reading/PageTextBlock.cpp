#include "interface/reading/PageTextBlock.h"

#include "interface/reading/TextBoard.h"
#include "interface/shared/PartServices.h"
#include "platform/FontRegistry.h"
#include "platform/PageText.h"
#include "platform/ScrollArea.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QFontMetricsF>

#include <cmath>

namespace Reading {

PageTextBlock::PageTextBlock()
    : Node(QStringLiteral("textMc")) {
    setSize(TextBoard::SIZE);
    m_field = add(new PageText(TextBoard::SIZE.width()), QStringLiteral("txt"), {0, TOP});
    connect(m_field, &PageText::laidOut, this, &PageTextBlock::fitToText);
}

void PageTextBlock::init() {
    // What the board shows of a new page is laid out before it is painted; the rest follows.
    m_field->setFirstHeight(TextBoard::SIZE.height() + TOP);
    fitToText();
}

void PageTextBlock::update() {
    const QString page =
        QuranPages::pageText(servicesOf(this).data(), settingsOf(this).textLanguage,
                             static_cast<int>(selectionOf(this).chapter),
                             static_cast<int>(selectionOf(this).page)) +
        QLatin1Char(' ');
    // Every page starts at its top, also when the last one was scrolled or still moving.
    if (auto* area = qobject_cast<ScrollArea*>(parentObject()))
        area->scrollTo(0);
    else
        setY(0);
    // A new format goes in before the text, so the page is laid out once in it, not first in
    // the format of the page before.
    const QString key =
        settingsOf(this).language + settingsOf(this).textLanguage + settingsOf(this).textSize;
    if (key != m_formatKey) {
        m_formatKey = key;
        m_field->setText(QString());
        applyRow();
    }
    m_field->setText(page + QLatin1Char('\n'));
}

void PageTextBlock::setFont() {
    applyRow();
}

void PageTextBlock::applyRow() {
    const QString& language = settingsOf(this).textLanguage;
    const unsigned size = Fonts::getSiz(settingsOf(this).textSize, language);
    // 1.44 x size, the fraction dropped; whole numbers avoid 1.44 * 50 landing below 72.
    unsigned lineHeight = size * 144 / 100;
    // The Quran face keeps room above its letters for the pause signs and the stacked marks
    // and below them for the low marks; set any closer than its own line spacing, the marks of
    // one line run into the letters of the next.
    if (language == Language::AR)
        lineHeight = static_cast<unsigned>(
            std::ceil(QFontMetricsF(FontRegistry::font(Fonts::NASKH, size)).lineSpacing()));
    // A printed page widens the spaces between words; the engine's own justification of
    // Arabic script opens gaps between joined letters instead.
    m_field->setSpaceJustified(language == Language::AR || language == Language::FA);
    // The Arabic page holds its verses in one paragraph; the line before them (the basmala
    // above a chapter's first verse) stands centred, as a printed mushaf sets it.
    m_field->setHeadingsCentred(language == Language::AR);
    if (language == Language::AR)
        Fonts::setFont(settingsOf(this).language, m_field, Fonts::NASKH, size, 30, Colours::Siah_H,
                       Alignment::J, lineHeight, true, true);
    else if (language == Language::FA)
        Fonts::setFont(settingsOf(this).language, m_field, Fonts::ZAR, size, 30, Colours::Siah_H,
                       Alignment::J, lineHeight, true, true);
    else
        Fonts::setFont(settingsOf(this).language, m_field, Fonts::FRANKLIN, size, 20,
                       Colours::Siah_M, Alignment::J, lineHeight, true, false, true);
}

QString PageTextBlock::text() const {
    return m_field->text();
}

void PageTextBlock::fitToText() {
    const qreal height = TOP + m_field->size().height() + BOTTOM;
    setSize({TextBoard::SIZE.width(), height});
}

} // namespace Reading
