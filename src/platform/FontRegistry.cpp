#include "platform/FontRegistry.h"

#include "platform/Log.h"

#include <QFontDatabase>
#include <QHash>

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
};

Registered& registered() {
    static Registered r;
    return r;
}

const FontEntry* entryFor(const QString& logical) {
    for (const FontEntry& e : kFonts) {
        if (logical == QLatin1String(e.logical))
            return &e;
    }
    return nullptr;
}

} // namespace

void FontRegistry::registerAll() {
    static bool done = false;
    if (done)
        return;
    done = true;

    Registered& r = registered();
    for (const FontEntry& e : kFonts) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(e.resource));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            MLOG << "Error: cannot register font " << e.resource;
            continue;
        }
        r.realFamily.insert(QString::fromLatin1(e.logical), families.first());
        r.weight.insert(QString::fromLatin1(e.logical), e.weight);
    }
}

QString FontRegistry::family(const QString& logicalFamily) {
    registerAll();
    return registered().realFamily.value(logicalFamily);
}

QFont FontRegistry::font(const QString& logicalFamily, qreal pixelSize) {
    registerAll();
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

bool FontRegistry::isEmbedded(const QString& realFamily) {
    registerAll();
    for (const QString& f : registered().realFamily) {
        if (f.compare(realFamily, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
