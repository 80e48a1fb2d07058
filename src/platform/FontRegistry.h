#pragma once

#include <QFont>

class QTextDocument;
#include <QString>
#include <QStringList>

// The embedded font families, addressed by the logical names that the layouts use. Which file
// serves which name, in which weight, and which faces stand in for missing glyphs is the table
// shipped beside the fonts (":/fonts/faces.txt").
class FontRegistry {
public:
    // Starts reading the system's font configuration on the start worker's thread, so that it
    // runs beside the rest of the start; the first registration waits for it. Call before
    // anything asks Qt for a font.
    static void prepare();

    // Registers every embedded font once; later calls do nothing. Each font is otherwise
    // registered the first time it is asked for.
    static void registerAll();

    // The real family name of the font that serves a logical family, or empty when the
    // logical name is unknown or its font failed to register.
    static QString family(const QString& logicalFamily);

    // The real family of a logical family, followed by the table's fallback faces: the family
    // list that keeps glyph fallback among the embedded faces.
    static QStringList familiesWithFallback(const QString& logicalFamily);

    // The embedded font for a logical family at a pixel size, in the family's weight.
    // Unknown names give a default QFont at that size.
    static QFont font(const QString& logicalFamily, qreal pixelSize);

    // Whether a real family name belongs to one of the embedded fonts.
    static bool isEmbedded(const QString& realFamily);
    // Sets every run of the digits 0 to 9 in the document in the given family, at the size and
    // colour they have: one interface language draws all its numbers in one face.
    static void setDigitFace(QTextDocument* document, const QString& logicalFamily);
};
