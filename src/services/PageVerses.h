#pragma once

#include <QString>

// Where a verse lies in the text of a chapter page as the reading screen shows it: in the
// Arabic text a verse runs from the end of the one before (or the line above it) to its
// numbered end sign; in the translations it is the line that starts with its number in
// brackets, and any unnumbered lines after it.
class PageVerses {
public:
    struct Span {
        int start = 0;
        int length = 0; // 0: the verse is not on the page
    };
    static Span find(const QString& pageText, const QString& language, int verse);
};
