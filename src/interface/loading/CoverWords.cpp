/*
 * Turns the loading cover's words into outlines and keeps them in a compact binary store. shape
 * lays a text out in its font and joins the glyphs into one centred path; encode writes such paths
 * by language, and decode reads them back, giving nothing at all if a part is malformed. stored
 * serves the outlines from the resource, which takes no font and no text layout.
 */
#include "interface/loading/CoverWords.h"

#include "platform/FontRegistry.h"
#include "platform/Log.h"

#include <QFile>
#include <QGlyphRun>
#include <QRawFont>
#include <QtEndian>
#include <QTextLayout>

#include <cstring>

namespace {
// The words' box is centred on this point of the 600 by 1000 surface.
constexpr qreal kCentreX = 300;
constexpr qreal kCentreY = 600;

// The store: "MVWO", then per language its code's length and Latin-1 code, the number of path
// commands and the commands, each an 'M', 'L' or 'C' byte followed by 2, 2 or 6 little-endian
// 32-bit floats. A hundredth of a design unit is far finer than a pixel; single precision keeps
// the store small, and reading it is a walk over memory.
constexpr char kMagic[4] = {'M', 'V', 'W', 'O'};

int coordinates(char op) {
    switch (op) {
    case 'M':
    case 'L':
        return 2;
    case 'C':
        return 6;
    default:
        return -1;
    }
}

void appendFloat(QByteArray& out, qreal v) {
    const float f = float(v);
    char bytes[4];
    qToLittleEndian(f, bytes);
    out.append(bytes, 4);
}

QHash<QString, QPainterPath> readStore() {
    QFile in(CoverWords::RESOURCE);
    if (!in.open(QIODevice::ReadOnly)) {
        MLOG << "Read ERR! " << in.errorString() << " (" << in.fileName() << ")";
        return {};
    }
    const QHash<QString, QPainterPath> outlines = CoverWords::decode(in.readAll());
    if (outlines.isEmpty())
        MLOG << "Error: the loading cover's stored words are damaged (" << in.fileName() << ")";
    return outlines;
}
} // namespace

const QVector<CoverWords::Words>& CoverWords::all() {
    static const QVector<Words> words = {
        {QStringLiteral("fa"), QStringLiteral("در حال بارگذاری…"), QStringLiteral("B Homa"), 40},
        {QStringLiteral("en"), QStringLiteral("Loading…"), QStringLiteral("Franklin Gothic Medium"),
         32},
    };
    return words;
}

QPainterPath CoverWords::shape(const Words& words) {
    QFont font = FontRegistry::font(words.family, words.size);
    // Each face holds every letter of its words, the ellipsis included.
    font.setStyleStrategy(QFont::NoFontMerging);
    QTextLayout layout(words.text, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(words.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();

    const QRectF box = line.naturalTextRect();
    QPainterPath path;
    // Glyphs of joined letters can overlap; winding fill keeps the overlap solid, where the
    // default odd-even rule would leave holes.
    path.setFillRule(Qt::WindingFill);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (int i = 0; i < glyphs.size(); ++i)
            path.addPath(raw.pathForGlyph(glyphs.at(i)).translated(positions.at(i)));
    }
    // Taking off the box's own left and top puts its centre at (300, 600) wherever the layout
    // placed it. A box 200 wide with left 0 moves right by 300 - 100 - 0 = 200 and spans 200 to
    // 400.
    return path.translated(kCentreX - box.width() / 2 - box.left(),
                           kCentreY - box.height() / 2 - box.top());
}

QPainterPath CoverWords::stored(const QString& language) {
    // Read once, on the first call. A failed read is kept too, as an empty set, and a language
    // that is not in the set gives an empty path.
    static const QHash<QString, QPainterPath> outlines = readStore();
    return outlines.value(language);
}

QByteArray CoverWords::encode(const QHash<QString, QPainterPath>& outlines) {
    QByteArray out(kMagic, sizeof kMagic);
    // In a fixed order, so that the same outlines always give the same file.
    QStringList keys = outlines.keys();
    keys.sort();
    for (const QString& language : std::as_const(keys)) {
        const QByteArray code = language.toLatin1();
        // The length takes one byte, so a code may have at most 255 characters.
        out += char(code.size());
        out += code;
        const QPainterPath& path = outlines[language];
        QByteArray commands;
        quint32 count = 0;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.type == QPainterPath::MoveToElement)
                commands += 'M';
            else if (e.type == QPainterPath::LineToElement)
                commands += 'L';
            else if (e.type == QPainterPath::CurveToElement)
                commands += 'C';
            // Qt holds a curve as one CurveTo element and two data elements. Only the first writes
            // a command byte and is counted, but all three write their x and y, which makes up the
            // 6 floats that decode reads after a C.
            if (e.type != QPainterPath::CurveToDataElement)
                ++count;
            appendFloat(commands, e.x);
            appendFloat(commands, e.y);
        }
        // The count stands ahead of the commands in the store, so they are gathered apart until it
        // is known.
        char n[4];
        qToLittleEndian(count, n);
        out.append(n, 4);
        out += commands;
    }
    return out;
}

QHash<QString, QPainterPath> CoverWords::decode(const QByteArray& bytes) {
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    if (bytes.size() < int(sizeof kMagic) || std::memcmp(p, kMagic, sizeof kMagic) != 0)
        return {};
    p += sizeof kMagic;
    QHash<QString, QPainterPath> outlines;
    while (p < end) {
        // Read as unsigned, because a plain char may be signed and a length above 127 would come
        // out negative.
        const int codeSize = quint8(*p++);
        // The code and the 4 bytes of the count must both fit in what is left.
        if (end - p < codeSize + 4)
            return {};
        const QString language = QString::fromLatin1(p, codeSize);
        p += codeSize;
        const quint32 count = qFromLittleEndian<quint32>(p);
        p += 4;
        QPainterPath path;
        // The store does not carry the fill rule, so it is set again to match shape.
        path.setFillRule(Qt::WindingFill);
        // A command adds at most three elements, for a curve. The count comes from the data, so it
        // is capped here to keep a damaged one from reserving a huge amount of memory; a longer
        // path still grows as needed.
        path.reserve(int(qMin<quint32>(count, 65536)) * 3);
        for (quint32 i = 0; i < count; ++i) {
            // At the end of the data op becomes 0, for which coordinates gives -1, so a count
            // larger than the commands present is treated as damage.
            const char op = p < end ? *p++ : 0;
            const int n = coordinates(op);
            if (n < 0 || end - p < n * 4)
                return {};
            float v[6];
            for (int k = 0; k < n; ++k, p += 4)
                v[k] = qFromLittleEndian<float>(p);
            if (n == 6)
                path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]);
            else if (op == 'M')
                path.moveTo(v[0], v[1]);
            else
                path.lineTo(v[0], v[1]);
        }
        // If a code occurs twice, the later path replaces the earlier one.
        outlines.insert(language, path);
    }
    return outlines;
}
