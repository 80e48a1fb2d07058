/*
 * Builds a complete TextFormat from a handful of styling choices and hands it to a text field or a
 * page text. Both setFont overloads go through format, which settles font, colour and alignment
 * first, then direction and locale, and last the digit face, which depends on the final direction.
 * Bad input is logged and replaced or passed over, so a styling mistake does not stop the page.
 */
#include "services/Fonts.h"

#include "platform/FontRegistry.h"
#include "platform/Log.h"
#include "platform/PageText.h"
#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/Language.h"

namespace {
constexpr qreal INDENT = 15;
constexpr qreal INNER_MARGIN = 2;

Qt::Alignment alignmentOf(const QString& code) {
    if (code == Alignment::R)
        return Qt::AlignRight;
    if (code == Alignment::L)
        return Qt::AlignLeft;
    if (code == Alignment::C)
        return Qt::AlignHCenter;
    // Any code other than R, L or C gives justified text, an unknown one included.
    return Qt::AlignJustify;
}
} // namespace

void Fonts::registerFonts() {
    FontRegistry::registerAll();
}

TextFormat Fonts::format(const QString& language, const QString& who, const QString& family,
                         unsigned size, int shift, const QString& colour, const QString& alignment,
                         unsigned lineHeight, bool indented, bool forceRtl, bool forceLtr) {
    // A missing family is only logged: the format still carries the requested name.
    if (FontRegistry::family(family).isEmpty())
        MLOG << "Error: no embedded font " << family << " for " << who
             << ", the embedded Persian and Arabic faces stand in";
    TextFormat format;
    format.family = family;
    format.size = size;
    format.shift = shift;
    format.color = Colours::toColor(colour);
    // Siah_H takes the place of an unreadable colour, so the format leaves here with a valid one.
    if (!format.color.isValid()) {
        MLOG << "Error: unreadable colour " << colour << " for " << who;
        format.color = Colours::toColor(Colours::Siah_H);
    }
    format.alignment = alignmentOf(alignment);

    // Arabic as the language does not turn the direction by itself: without forceRtl it gets
    // left-to-right and the English locale.
    if (language == Language::FA || forceRtl) {
        format.direction = Qt::RightToLeft;
        format.locale = QLocale(QLocale::Persian, QLocale::Iran);
    } else {
        format.direction = Qt::LeftToRight;
        format.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    }
    // Comes after the block above so that it wins: Persian with both flags set ends left-to-right,
    // and the digit face below is then not set.
    if (forceLtr) {
        format.direction = Qt::LeftToRight;
        format.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    }

    // The Persian interface draws every number in the digits of its title face, as the chapter
    // list and the keypad do.
    if (format.direction == Qt::RightToLeft && family != TITR && family != NASKH)
        format.digitFamily = TITR;

    format.lineHeight = lineHeight;
    if (indented) {
        format.indent = INDENT;
        format.margin = INNER_MARGIN;
    }
    return format;
}

void Fonts::setFont(const QString& language, TextField* field, const QString& family, unsigned size,
                    int shift, const QString& colour, const QString& alignment, unsigned lineHeight,
                    bool indented, bool forceRtl, bool forceLtr) {
    if (!field) {
        MLOG << "Error: setFont without a field";
        return;
    }
    field->setBaseFormat(format(language, field->objectName(), family, size, shift, colour,
                                alignment, lineHeight, indented, forceRtl, forceLtr));
}

// Takes the same steps as the TextField overload, so a new styling argument has to be passed on in
// both.
void Fonts::setFont(const QString& language, PageText* text, const QString& family, unsigned size,
                    int shift, const QString& colour, const QString& alignment, unsigned lineHeight,
                    bool indented, bool forceRtl, bool forceLtr) {
    if (!text) {
        MLOG << "Error: setFont without a field";
        return;
    }
    text->setBaseFormat(format(language, text->objectName(), family, size, shift, colour, alignment,
                               lineHeight, indented, forceRtl, forceLtr));
}

unsigned Fonts::getSiz(const QString& label, const QString& language) {
    // Row 2 is the default, so SIZE_L and any unknown label give the largest size: 60 for Arabic
    // or Persian, 50 for other languages. SIZE_M gives 50 and 40.
    int row = 2;
    if (label == SIZE_S)
        row = 0;
    else if (label == SIZE_M)
        row = 1;
    const bool arabicScript = language == Language::AR || language == Language::FA;
    static constexpr unsigned arFa[] = {40, 50, 60};
    static constexpr unsigned other[] = {30, 40, 50};
    return arabicScript ? arFa[row] : other[row];
}
