/*
 * Lays out the two arrows, the label and the juz tag in a strip 560 by 80, and passes init,
 * update, activate and deactivate on to the three buttons. The tag keeps no state of its own: init
 * and update both rebuild it from the current selection and language, so a new page or chapter
 * shows there only after one of them has run.
 */
#include "interface/home/PageSelector.h"

#include "interface/home/LabelButton.h"
#include "interface/home/NextButton.h"
#include "interface/home/PreviousButton.h"
#include "interface/shared/PartServices.h"
#include "platform/TextField.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/QuranDivisions.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

namespace Home {

PageSelector::PageSelector()
    : Node(QStringLiteral("selPge")) {
    setSize({560, 80});
    m_previousButton = add(new PreviousButton(), QStringLiteral("btnL"), {10, 5});
    m_nextButton = add(new NextButton(), QStringLiteral("btnR"), {480, 5});
    m_labelButton = add(new LabelButton(), QStringLiteral("txtMc"), {85, 2});
    // Under the label's words, in the tone of the chapter list's juz tags.
    m_juzTag = add(new TextField({390, 18}), QStringLiteral("juz"), {85, 53});
    m_juzTag->setMultiline(false);
}

void PageSelector::init() {
    m_nextButton->init();
    m_previousButton->init();
    m_labelButton->init();
    setJuzTag();
}

void PageSelector::update() {
    m_nextButton->update();
    m_previousButton->update();
    m_labelButton->update();
    setJuzTag();
}

void PageSelector::setJuzTag() {
    Services& services = servicesOf(this);
    // Any language other than Language::EN counts as Persian here, so that the font, size,
    // direction and words below all follow one choice.
    const QString language =
        settingsOf(this).language == Language::EN ? Language::EN : Language::FA;
    // Chapter and page are raised to at least 1, so a selection still at 0 is looked up as chapter
    // 1, page 1.
    const int chapter = qMax(1, int(selectionOf(this).chapter));
    const int page = qMax(1, int(selectionOf(this).page));
    const int juz = QuranDivisions::juzStartingIn(
        services.data(), chapter, QuranPages::pageFirstVerse(services.data(), chapter, page),
        QuranPages::pageLastVerse(services.data(), chapter, page));
    TextFormat format;
    format.family = language == Language::FA ? Fonts::TITR : Fonts::FRANKLIN;
    format.size = language == Language::FA ? 13 : 12;
    format.color = QColor(0x0f, 0x3d, 0x3a);
    format.alignment = Qt::AlignHCenter;
    format.direction = language == Language::FA ? Qt::RightToLeft : Qt::LeftToRight;
    // A juz of 0 means that none begins between the page's first and last verse; the empty text
    // then wipes a tag left from the page before.
    const QString text =
        juz == 0 ? QString()
        : language == Language::FA
            ? QStringLiteral("آغاز %1").arg(QuranDivisions::juzLabel(juz, language))
            : QStringLiteral("%1 begins").arg(QuranDivisions::juzLabel(juz, language));
    m_juzTag->setText(text, format);
}

void PageSelector::activate() {
    m_nextButton->activate();
    m_previousButton->activate();
    m_labelButton->activate();
}

void PageSelector::deactivate() {
    m_nextButton->deactivate();
    m_previousButton->deactivate();
    m_labelButton->deactivate();
}

} // namespace Home
