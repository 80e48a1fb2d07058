#pragma once

#include <QString>

// A chapter page as the reading selector names it: chapter name and verse range, in the
// interface language.
class PageLabel {
public:
    static QString of(int chapter, int page);
};
