#pragma once

#include <QString>

class DataSet;

// A chapter page as the page selectors name it: chapter name and verse range, in the interface
// language `language`: "name (ayaat az taa ta)" in Persian, "name ( az to ta )" in English.
class PageLabel {
public:
    static QString of(const DataSet& data, int chapter, int page, const QString& language);
};
