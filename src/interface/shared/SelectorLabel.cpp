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

#include <cmath>

namespace {
// Labels longer than this many characters are set in the smaller size.
constexpr int LONG_LABEL = 22;
// A label fitted to a width is set no smaller than this.
constexpr qreal MIN_FIT_SIZE = 12;

QString word(const DataSet& data, const QString& key, const QString& language) {
    return data.words.text(key + QLatin1Char('/') + language);
}
} // namespace

QString SelectorLabel::text(const DataSet& data, int chapter, int page, const QString& language) {
    return PageLabel::of(data, chapter, page, language);
}

void SelectorLabel::write(TextField* field, const DataSet& data, int chapter, int page,
                          const QString& language, qreal inkStart, qreal inkEnd) {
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
    if (inkEnd <= inkStart)
        return;
    const auto fits = [&](const QRectF& ink) {
        return ink.left() >= inkStart && ink.right() <= inkEnd;
    };
    const QRectF set = field->ink();
    if (fits(set))
        return;
    // Smaller letters, down to the size that fits (the ink does not shrink quite in proportion
    // with the size, so a step or two more may be needed), with the ink's middle kept at the
    // height the set size draws it.
    format.size = std::floor(format.size * (inkEnd - inkStart) / set.width());
    field->setText(label, format);
    while (format.size > MIN_FIT_SIZE && !fits(field->ink())) {
        format.size -= 1;
        field->setText(label, format);
    }
    format.shift += field->ink().center().y() - set.center().y();
    field->setText(label, format);
}

QString SelectorLabel::verseTitle(const DataSet& data, int chapter, const QString& language) {
    return word(data, QStringLiteral("entekhab_ayeh"), language) + QLatin1Char(' ') +
           Quran::chapterName(data, chapter, language) + QStringLiteral(" (1 ") +
           word(data, QStringLiteral("taa"), language) + QLatin1Char(' ') +
           QString::number(Quran::verseCount(chapter)) + QLatin1Char(')');
}
