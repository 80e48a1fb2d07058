#pragma once

#include "platform/FileLoader.h"
#include "platform/XmlDoc.h"

#include <QStringList>

// The data store: one field per data file, each filled once in a run and never freed.
// An empty document or an empty list means "not loaded yet".
class Dta {
public:
    static XmlDoc urls;
    static XmlDoc words;
    static QStringList chpPgeVer;   // lines
    static QStringList qrnChpNmeEn; // lines
    static QStringList qrnChpNmeFa; // lines
    static QStringList qrnPge;      // lines
    static XmlDoc hme;
    static XmlDoc qrnChp;
    static QStringList sel1Fa; // "@" sections
    static QStringList sel1En; // "@" sections
    static XmlDoc shw;
    static QStringList qrnTxtAr; // "@" pieces, piece n is chapter n
    static QStringList qrnTxtFa;
    static QStringList qrnTxtEn;

    // Queues data file `name` on `loader` as `item`, the one way every data file is loaded: the
    // updated copy in storage where there is one, else the shipped copy. An updated copy that
    // cannot be read or parsed, or holds fewer chapters, pages or sections than the file always
    // has, gives way to the shipped copy, logged.
    static void queue(FileLoader& loader, const QString& item, const QString& name);

    // The XML field of a screen's text file by screen key ("hme", "shw").
    static XmlDoc& screenTexts(const QString& key);
    // Empties every field, as at the start of a run (tests run several starts in one process).
    static void clear();
};
