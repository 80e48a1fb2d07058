/*
 * Keeps the verse count and the first page of each chapter in tables indexed by chapter number,
 * and takes chapter names from the data set.
 */
#include "services/Quran.h"

#include "services/DataSet.h"

// clang-format off
const int Quran::versesPerChapter[115] = {0,
    7, 286, 200, 176, 120, 165, 206, 75, 129, 109,
    123, 111, 43, 52, 99, 128, 111, 110, 98, 135,
    112, 78, 118, 64, 77, 227, 93, 88, 69, 60,
    34, 30, 73, 54, 45, 83, 182, 88, 75, 85,
    54, 53, 89, 59, 37, 35, 38, 29, 18, 45,
    60, 49, 62, 55, 78, 96, 29, 22, 24, 13,
    14, 11, 11, 18, 12, 12, 30, 52, 52, 44,
    28, 28, 20, 56, 40, 31, 50, 40, 46, 42,
    29, 19, 36, 25, 22, 17, 19, 26, 30, 20,
    15, 21, 11, 8, 8, 19, 5, 8, 8, 11,
    11, 8, 3, 9, 5, 4, 7, 3, 6, 3,
    5, 4, 5, 6};

// Chapters can share a start page: 603 stands for chapters 109, 110 and 111, so a page number
// alone does not give one chapter.
const int Quran::chapterStartPage[115] = {0,
    1, 2, 50, 77, 106, 128, 151, 177, 187, 208,
    221, 235, 249, 255, 262, 267, 282, 293, 305, 312,
    322, 332, 342, 350, 359, 367, 377, 385, 396, 404,
    411, 415, 418, 428, 434, 440, 446, 453, 458, 467,
    477, 483, 489, 496, 499, 502, 507, 511, 515, 518,
    520, 523, 526, 528, 531, 534, 537, 542, 545, 549,
    551, 553, 554, 556, 558, 560, 562, 564, 566, 568,
    570, 572, 574, 575, 577, 578, 580, 582, 583, 585,
    586, 587, 587, 589, 590, 591, 591, 592, 593, 594,
    595, 595, 596, 596, 597, 597, 598, 598, 599, 599,
    600, 600, 601, 601, 601, 602, 602, 602, 603, 603,
    603, 604, 604, 604};
// clang-format on

int Quran::verseCount(int chapter) {
    // The index is used as it comes: `chapter` must lie within 1 to 114.
    return versesPerChapter[chapter];
}

// Both page numbers count from 1, hence the - 1: chapter 2 starts on page 2, so its third page is
// 2 + 3 - 1 = 4.
int Quran::quranPage(int chapter, int chapterPage) {
    return chapterStartPage[chapter] + chapterPage - 1;
}

QString Quran::chapterName(const DataSet& data, int chapter, const QString& language) {
    if (data.qrnChp.text(QStringLiteral("exist")) != QLatin1String("yes"))
        return QStringLiteral("-");
    // The entries are counted from 0, so chapter 1 is entry 0.
    return data.qrnChp.childText(QStringLiteral("chp"), chapter - 1, language);
}
