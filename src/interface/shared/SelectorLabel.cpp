#include "interface/shared/SelectorLabel.h"

#include "platform/TextField.h"
#include "services/Alignment.h"
#include "services/Colours.h"
#include "services/DataSet.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/PageLabel.h"
#include "services/Quran.h"
#include "services/QuranPages.h"

namespace {
// Labels longer than this many characters are set in the smaller size.
constexpr int LONG_LABEL = 22;

QString word(const DataSet& data, const QString& key, const QString& language) {
    return data.words.text(key + QLatin1Char('/') + language);
}
} // namespace

QString SelectorLabel::text(const DataSet& data, int chapter, int page, const QString& language) {
    return PageLabel::of(data, chapter, page, language);
}

void SelectorLabel::show(TextField* field, const DataSet& data, int chapter, int page,
                         const QString& language) {
    const QString label = text(data, chapter, page, language);
    const bool fa = language == Language::FA;
    const QString& who = field->objectName();
    TextFormat format;
    if (label.size() > LONG_LABEL) {
        format =
            fa ? Fonts::format(language, who, Fonts::HOMA, 30, -2, Colours::Zersh_M, Alignment::C)
               : Fonts::format(language, who, Fonts::FRANKLIN, 25, -25, Colours::Zersh_M,
                               Alignment::C);
    } else {
        format =
            fa ? Fonts::format(language, who, Fonts::HOMA, 35, 0, Colours::Zersh_M, Alignment::C)
               : Fonts::format(language, who, Fonts::FRANKLIN, 30, -22, Colours::Zersh_M,
                               Alignment::C);
    }
    field->setText(label, format);
}

QString SelectorLabel::verseTitle(const DataSet& data, int chapter, const QString& language) {
    return word(data, QStringLiteral("entekhab_ayeh"), language) + QLatin1Char(' ') +
           Quran::chapterName(data, chapter, language) + QStringLiteral(" (1 ") +
           word(data, QStringLiteral("taa"), language) + QLatin1Char(' ') +
           QString::number(Quran::verseCount(chapter)) + QLatin1Char(')');
}
