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
#include "services/PageVerses.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QFontMetricsF>
#include <QVariantAnimation>

#include <cmath>

namespace Reading {

namespace {
// The band behind a verse that was looked for, in the tone the search panel marks its matches.
const QString VERSE_MARK = QStringLiteral("#e9d08c");
// Above a marked verse scrolled into view, some of the verse before it still shows.
constexpr qreal MARK_LEAD = 60;
} // namespace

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
    if (m_markFade)
        m_markFade->stop();
    m_field->setText(page + QLatin1Char('\n'));
}

bool PageTextBlock::markVerse(int verse) {
    const PageVerses::Span span =
        PageVerses::find(m_field->text(), settingsOf(this).textLanguage, verse);
    if (span.length <= 0)
        return false;
    const QColor colour = Colours::toColor(VERSE_MARK);
    m_field->setHighlight(span.start, span.length, colour);
    const QList<QRectF> boxes = m_field->highlightBoxes();
    fitToText();
    if (auto* area = qobject_cast<ScrollArea*>(parentObject()); area && !boxes.isEmpty())
        area->scrollTo(qMax<qreal>(0, m_field->y() + boxes.first().top() - MARK_LEAD));
    if (!m_markFade) {
        m_markFade = new QVariantAnimation(this);
        m_markFade->setStartValue(1.0);
        m_markFade->setEndValue(0.0);
        m_markFade->setEasingCurve(QEasingCurve::InQuad);
        connect(m_markFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            QColor faded = Colours::toColor(VERSE_MARK);
            faded.setAlphaF(float(v.toReal()));
            m_field->setHighlightColor(faded);
        });
        connect(m_markFade, &QVariantAnimation::finished, m_field, &PageText::clearHighlight);
    }
    m_markFade->stop();
    // The mark holds, then fades: the first part of the run keeps it whole.
    const int total = MARK_HOLD_MS + MARK_FADE_MS;
    m_markFade->setDuration(total);
    m_markFade->setKeyValueAt(qreal(MARK_HOLD_MS) / total, 1.0);
    m_markFade->start();
    return true;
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
