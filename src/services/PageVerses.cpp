/*
 * Locates a verse by the numbers written in the page text itself. find() picks the scan: arabic()
 * looks for numbers after an end sign, numbered() for numbers opening a line. Both read them
 * through numberAt(), which also moves the caller's position past the digits. An empty Span means
 * that no number matched.
 */
#include "services/PageVerses.h"

namespace {

constexpr char16_t END_SIGN = 0x06DD;

// The number written from `at` in any script's digits, and where it ends; -1 without one.
int numberAt(const QString& text, int& at) {
    int value = -1;
    while (at < text.size() && text.at(at).digitValue() >= 0) {
        // The first digit lifts `value` from -1 to 0 before it counts: "12" gives 0 * 10 + 1 = 1,
        // then 1 * 10 + 2 = 12.
        value = qMax(0, value) * 10 + text.at(at).digitValue();
        ++at;
    }
    return value;
}

PageVerses::Span arabic(const QString& text, int verse) {
    int start = 0;
    for (int k = 0; k < text.size(); ++k) {
        if (text.at(k) == QLatin1Char('\n')) {
            start = k + 1; // the line above (the basmala) is not the verse's
            continue;
        }
        if (text.at(k).unicode() != END_SIGN)
            continue;
        int end = k + 1;
        const int number = numberAt(text, end);
        if (number == verse) {
            while (start < k && text.at(start).isSpace())
                ++start;
            return {start, end - start};
        }
        start = end;
        // The loop's ++k then lands on `end`, the first character after the sign's number.
        k = end - 1;
    }
    return {};
}

PageVerses::Span numbered(const QString& text, int verse) {
    int found = -1;
    int end = -1;
    int lineStart = 0;
    while (lineStart <= text.size()) {
        int lineEnd = int(text.indexOf(QLatin1Char('\n'), lineStart));
        if (lineEnd < 0)
            lineEnd = int(text.size());
        int at = lineStart + 1;
        const int number = lineStart < text.size() && text.at(lineStart) == QLatin1Char('(')
                               ? numberAt(text, at)
                               : -1;
        const bool opens = number >= 0 && at < text.size() && text.at(at) == QLatin1Char(')');
        // The next numbered line closes the verse, so `end` keeps the value set by the line before
        // it.
        if (opens && found >= 0)
            break;
        if (opens && number == verse)
            found = lineStart;
        if (found >= 0) {
            end = lineEnd;
            // Trimming can cross line breaks, so blank lines after the verse are not part of it.
            while (end > found && text.at(end - 1).isSpace())
                --end;
        }
        lineStart = lineEnd + 1;
    }
    if (found < 0)
        return {};
    return {found, end - found};
}

} // namespace

PageVerses::Span PageVerses::find(const QString& pageText, const QString& language, int verse) {
    // numberAt() gives -1 for a missing number; without this test, a `verse` of -1 would match an
    // unnumbered end sign.
    if (verse < 1)
        return {};
    return language == QLatin1String("ar") ? arabic(pageText, verse) : numbered(pageText, verse);
}
