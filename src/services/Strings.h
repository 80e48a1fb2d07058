#pragma once

#include <QString>

// Small text operations.
class Strings {
public:
    static QString capitalized(const QString& text);
    static QString threeDigits(unsigned number);
    // A whole number drawn uniformly from min to max, both included, as decimal text.
    static QString random(int min, int max);
};
