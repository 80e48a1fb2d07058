#pragma once

#include "platform/FileLoader.h"
#include "platform/XmlDoc.h"
#include "services/ChapterPageTable.h"

#include <QStringList>

// The data set of a run: one field per data file, each filled once and kept for the run.
// An empty document or an empty list means "not loaded yet".
class DataSet {
public:
    XmlDoc urls;
    XmlDoc words;
    QStringList chpPgeVer;   // lines
    QStringList qrnChpNmeEn; // lines
    QStringList qrnChpNmeFa; // lines
    QStringList qrnPge;      // lines
    QStringList qrnDiv;      // lines: juz, hizb quarter, manzil, ruku and sajda entries
    XmlDoc hme;
    XmlDoc qrnChp;
    QStringList sel1Fa; // "@" sections
    QStringList sel1En; // "@" sections
    XmlDoc shw;
    QStringList qrnTxtAr; // "@" pieces, piece n is chapter n
    QStringList qrnTxtFa;
    QStringList qrnTxtEn;

    // Queues data file `name` on `loader` as `item`, the one way every data file is loaded: the
    // updated copy in storage where there is one, else the shipped copy. An updated copy that
    // cannot be read or parsed, or holds fewer chapters, pages or sections than the file always
    // has, gives way to the shipped copy, logged; so does one over the size a copy of that file
    // may have. An updated text whose chapters do not have the pages that `chapterPages` (the
    // lines of chpPgeVer.txt, when loaded) gives them gives way too.
    static void queue(FileLoader& loader, const QString& item, const QString& name,
                      const QStringList& chapterPages = {});

    // The page division of chpPgeVer as a table, read from the lines on first use and again
    // whenever they are replaced.
    const ChapterPageTable& chapterPageTable() const;

private:
    mutable ChapterPageTable m_chapterPageTable;
};
