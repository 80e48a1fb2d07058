#pragma once

#include <QString>

class DataSet;
class TextField;

// The label of the page selectors on both screens: the chapter's name and the verses the page
// holds, in the interface language `language`, and the title of the verse keypad they open.
class SelectorLabel {
public:
    // "name (ayaat az taa ta)" in Persian, "name ( az to ta )" in English.
    static QString text(const DataSet& data, int chapter, int page, const QString& language);
    // Writes the label of `chapter` and `page` into `field`: a long label is set smaller. Text
    // and format go in together, so the label is laid out once. Given a span of the field's
    // width (`inkStart` < `inkEnd`), a label whose ink would reach outside it is set in the
    // largest size that keeps it inside, its ink's middle at the same height.
    static void write(TextField* field, const DataSet& data, int chapter, int page,
                      const QString& language, qreal inkStart = 0, qreal inkEnd = 0);
    // The verse keypad's title for `chapter`, with the range of its verses.
    static QString verseTitle(const DataSet& data, int chapter, const QString& language);
};
