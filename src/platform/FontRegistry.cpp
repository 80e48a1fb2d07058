#include "platform/FontRegistry.h"

#include "platform/Log.h"
#include "platform/StartWorker.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <future>

namespace {

struct FontEntry {
    QString logical;
    QString resource;
    QFont::Weight weight = QFont::Normal;
    int fallbackPlace = 0; // 0: not a fallback face
    bool tried = false;
};

// Which embedded file serves which logical family, in which weight, and which faces stand in
// for glyphs a family lacks: the table the app ships beside its fonts.
const QString kFolder = QStringLiteral(":/fonts/");

struct Registered {
    QList<FontEntry> entries;
    QStringList fallbacks;              // logical families, in order
    QHash<QString, QString> realFamily; // logical -> real
    QHash<QString, QFont::Weight> weight;
};

QList<FontEntry> readTable(QStringList& fallbacks) {
    QList<FontEntry> entries;
    QFile file(kFolder + QStringLiteral("faces.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MLOG << "Error: no table of embedded faces at " << file.fileName();
        return entries;
    }
    QList<QPair<int, QString>> places;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() != 4) {
            MLOG << "Error: bad line in the table of embedded faces: " << line;
            continue;
        }
        FontEntry e;
        e.logical = fields.at(0).trimmed();
        e.resource = kFolder + fields.at(1).trimmed();
        e.weight = fields.at(2).trimmed() == QLatin1String("bold") ? QFont::Bold : QFont::Normal;
        e.fallbackPlace = fields.at(3).trimmed().toInt();
        if (e.fallbackPlace > 0)
            places.append({e.fallbackPlace, e.logical});
        entries.append(e);
    }
    std::sort(places.begin(), places.end());
    for (const auto& place : std::as_const(places))
        fallbacks.append(place.second);
    return entries;
}

Registered& registered() {
    static Registered r = [] {
        Registered table;
        table.entries = readTable(table.fallbacks);
        return table;
    }();
    return r;
}

std::future<void>& configReading() {
    static std::future<void> reading;
    return reading;
}

// The font database reads the system's configuration on first use; when prepare() has it read
// already, waiting here is all that is left.
void awaitConfig() {
    std::future<void>& reading = configReading();
    if (reading.valid()) {
        reading.get();
    }
}

void registerEntry(FontEntry& e) {
    if (e.tried)
        return;
    e.tried = true;
    awaitConfig();
    const int id = QFontDatabase::addApplicationFont(e.resource);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        MLOG << "Error: cannot register font " << e.resource;
        return;
    }
    Registered& r = registered();
    r.realFamily.insert(e.logical, families.first());
    r.weight.insert(e.logical, e.weight);
}

FontEntry* entryFor(const QString& logical) {
    for (FontEntry& e : registered().entries) {
        if (logical == e.logical)
            return &e;
    }
    return nullptr;
}

// FcInit() also parses every template under conf.avail, for fc-conflist's listing alone; that
// is a third of its time. Loading the active configuration by hand gives the same current
// configuration without it. Should that fail, FcInit() takes its own way, fallbacks and all.
void loadSystemConfig() {
    FcConfig* config = FcConfigCreate();
    // The library takes its own reference in FcConfigSetCurrent(); ours is kept for the life of
    // the process, as releases before 2.13.1 did not take one.
    if (config && FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config) &&
        FcConfigSetCurrent(config))
        return;
    if (config)
        FcConfigDestroy(config);
    FcInit();
}

} // namespace

void FontRegistry::prepare() {
    std::future<void>& reading = configReading();
    if (!reading.valid())
        reading = StartWorker::run(&loadSystemConfig);
}

void FontRegistry::registerAll() {
    for (FontEntry& e : registered().entries)
        registerEntry(e);
}

QString FontRegistry::family(const QString& logicalFamily) {
    if (FontEntry* e = entryFor(logicalFamily))
        registerEntry(*e);
    return registered().realFamily.value(logicalFamily);
}

QStringList FontRegistry::familiesWithFallback(const QString& logicalFamily) {
    QStringList families{family(logicalFamily)};
    for (const QString& fallback : std::as_const(registered().fallbacks)) {
        const QString f = family(fallback);
        if (!families.contains(f))
            families.append(f);
    }
    families.removeAll(QString());
    return families;
}

QFont FontRegistry::font(const QString& logicalFamily, qreal pixelSize) {
    QFont f;
    const QString real = family(logicalFamily);
    if (!real.isEmpty()) {
        f.setFamilies({real});
        const FontEntry* e = entryFor(logicalFamily);
        f.setWeight(e ? e->weight : QFont::Normal);
    }
    if (pixelSize > 0)
        f.setPixelSize(qMax(1, qRound(pixelSize)));
    return f;
}

void FontRegistry::setDigitFace(QTextDocument* document, const QString& logicalFamily) {
    const QString real = family(logicalFamily);
    if (!document || real.isEmpty())
        return;
    const QString text = document->toPlainText();
    QTextCharFormat digits;
    digits.setFontFamilies(familiesWithFallback(logicalFamily));
    const FontEntry* e = entryFor(logicalFamily);
    digits.setFontWeight(e ? e->weight : QFont::Normal);
    QTextCursor cursor(document);
    for (int i = 0; i < text.size();) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9')) {
            ++i;
            continue;
        }
        int end = i;
        while (end < text.size() && text.at(end) >= QLatin1Char('0') &&
               text.at(end) <= QLatin1Char('9'))
            ++end;
        cursor.setPosition(i);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(digits);
        i = end;
    }
}

bool FontRegistry::isEmbedded(const QString& realFamily) {
    registerAll();
    for (const QString& f : registered().realFamily) {
        if (f.compare(realFamily, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
