#pragma once

#include <QHash>
#include <QPainterPath>
#include <QString>
#include <QVector>

// The loading cover's words, kept as the outlines of their glyphs. The first frame of a start
// shows the cover; drawn from outlines it needs neither the system's font configuration nor a
// font engine, which it would otherwise wait for. The outlines are made from the embedded
// fonts by tools/cover-words and stored with the art; a test checks that they still match.
class CoverWords {
public:
    struct Words {
        QString language;
        QString text;
        QString family; // logical family
        qreal size;     // pixel size in design units
    };

    // The words of each interface language, as they are set.
    static const QVector<Words>& all();

    // The outline of a language's words as the embedded font sets them, centred on the cover's
    // line of text, in design units. Needs the font database.
    static QPainterPath shape(const Words& words);

    // The stored outline of a language's words; empty when the store lacks it.
    static QPainterPath stored(const QString& language);

    // The store's binary form, language by language. Decoding a damaged store gives nothing.
    static QByteArray encode(const QHash<QString, QPainterPath>& outlines);
    static QHash<QString, QPainterPath> decode(const QByteArray& bytes);

    static inline const QString RESOURCE = QStringLiteral(":/art/loading_words.bin");
};
