#include "platform/FontRegistry.h"

#include "platform/Log.h"
#include "platform/StartWorker.h"

#include <QFontDatabase>
#include <QHash>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <fontconfig/fontconfig.h>

#include <future>

namespace {

struct FontEntry {
    const char* logical;
    const char* resource;
    QFont::Weight weight;
};

// Which embedded file serves which logical family, and the weight it is drawn in.
constexpr FontEntry kFonts[] = {
    {"Naskh", ":/fonts/AmiriQuran.ttf", QFont::Normal},
    {"B Zar", ":/fonts/Vazirmatn-Regular.ttf", QFont::Normal},
    {"B Titr", ":/fonts/Titr.ttf", QFont::Bold},
    {"B Homa", ":/fonts/Homa.ttf", QFont::Normal},
    {"Franklin Gothic Medium", ":/fonts/LibreFranklin-Medium.ttf", QFont::Normal},
};

struct Registered {
    QHash<QString, QString> realFamily; // logical -> real
    QHash<QString, QFont::Weight> weight;
    bool tried[std::size(kFonts)] = {};
};

Registered& registered() {
    static Registered r;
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

void registerEntry(const FontEntry& e) {
    Registered& r = registered();
    bool& tried = r.tried[&e - kFonts];
    if (tried)
        return;
    tried = true;
    awaitConfig();
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(e.resource));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        MLOG << "Error: cannot register font " << e.resource;
        return;
    }
    r.realFamily.insert(QString::fromLatin1(e.logical), families.first());
    r.weight.insert(QString::fromLatin1(e.logical), e.weight);
}

const FontEntry* entryFor(const QString& logical) {
    for (const FontEntry& e : kFonts) {
        if (logical == QLatin1String(e.logical))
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
    for (const FontEntry& e : kFonts)
        registerEntry(e);
}

QString FontRegistry::family(const QString& logicalFamily) {
    if (const FontEntry* e = entryFor(logicalFamily))
        registerEntry(*e);
    return registered().realFamily.value(logicalFamily);
}

QStringList FontRegistry::familiesWithFallback(const QString& logicalFamily) {
    QStringList families{family(logicalFamily)};
    for (const char* fallback : {"B Zar", "Naskh"}) {
        const QString f = family(QString::fromLatin1(fallback));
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
