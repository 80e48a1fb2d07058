/*
 * Writes the selector's label for a chapter and page into a field, with font and size chosen by
 * language and length, and composes the title for choosing a verse. The texts come from the
 * DataSet passed in; no state is kept here.
 */
#include "app/SelectorLabel.h"

#include "ast/Aln.h"
#include "ast/Col.h"
#include "ast/DataSet.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/PageLabel.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "platform/TextField.h"

namespace {
// Labels longer than this many characters are set in the smaller size.
constexpr int LONG_LABEL = 22;

// Words are keyed by name and language, so "taa" in "en" is looked up as "taa/en".
QString word(const DataSet& data, const QString& key, const QString& lng) {
    return data.words.text(key + QLatin1Char('/') + lng);
}
} // namespace

QString SelectorLabel::text(const DataSet& data, int chapter, int page, const QString& lng) {
    return PageLabel::of(data, chapter, page, lng);
}

void SelectorLabel::show(TextField* field, const DataSet& data, int chapter, int page,
                         const QString& lng) {
    const QString label = text(data, chapter, page, lng);
    const bool fa = lng == Lng::FA;
    const QString& who = field->objectName();
    TextFormat format;
    // A label of exactly 22 characters still gets the larger size; 23 is the first to get the
    // smaller one.
    if (label.size() > LONG_LABEL) {
        format = fa ? Fnt::format(lng, who, Fnt::HOMA, 30, -2, Col::Zersh_M, Aln::C)
                    : Fnt::format(lng, who, Fnt::FRANKLIN, 25, -25, Col::Zersh_M, Aln::C);
    } else {
        format = fa ? Fnt::format(lng, who, Fnt::HOMA, 35, 0, Col::Zersh_M, Aln::C)
                    : Fnt::format(lng, who, Fnt::FRANKLIN, 30, -22, Col::Zersh_M, Aln::C);
    }
    field->setText(label, format);
}

// For a chapter of 7 verses the title ends in "(1", the word for "taa", and "7)".
QString SelectorLabel::verseTitle(const DataSet& data, int chapter, const QString& lng) {
    return word(data, QStringLiteral("entekhab_ayeh"), lng) + QLatin1Char(' ') +
           Qrn::getChpNme(data, chapter, lng) + QStringLiteral(" (1 ") +
           word(data, QStringLiteral("taa"), lng) + QLatin1Char(' ') +
           QString::number(Qrn::ttlVer(chapter)) + QLatin1Char(')');
}
