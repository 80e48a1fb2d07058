/*
 * Fills the server addresses from the loaded table and builds the address of a recording from
 * them. init() must run after Dta::urls is filled; before that, and after a reset, the addresses
 * are empty.
 */
#include "ast/Url.h"

#include "ast/Dta.h"
#include "ast/Qrn.h"
#include "ast/Settings.h"
#include "ast/Str.h"
#include "platform/RunState.h"

QString Url::UPDATE_ZIP;
QString Url::NEWS;
QString Url::SND_FA_BASE1;
QString Url::SND_FA_BASE2;
QString Url::SND_FA_BASE3;
QString Url::SND_FA_BASE4;
QString Url::SND_FA_BASE5;
QString Url::SND_AR_BASE1;
QString Url::SND_AR_BASE2;
QString Url::SND_AR_BASE3;

namespace {
struct Field {
    const char* key;
    QString* value;
};

// Both init() and the reset walk this table, so an address without an entry here is neither filled
// nor cleared.
const Field fields[] = {
    {"UPDATE_ZIP", &Url::UPDATE_ZIP},     {"NEWS", &Url::NEWS},
    {"SND_FA_BASE1", &Url::SND_FA_BASE1}, {"SND_FA_BASE2", &Url::SND_FA_BASE2},
    {"SND_FA_BASE3", &Url::SND_FA_BASE3}, {"SND_FA_BASE4", &Url::SND_FA_BASE4},
    {"SND_FA_BASE5", &Url::SND_FA_BASE5}, {"SND_AR_BASE1", &Url::SND_AR_BASE1},
    {"SND_AR_BASE2", &Url::SND_AR_BASE2}, {"SND_AR_BASE3", &Url::SND_AR_BASE3},
};

// "1" to "5" pick the matching base; other values, including text that is no number, fall back to
// the first.
const QString& faBase(const QString& reader) {
    const QString* bases[] = {&Url::SND_FA_BASE1, &Url::SND_FA_BASE2, &Url::SND_FA_BASE3,
                              &Url::SND_FA_BASE4, &Url::SND_FA_BASE5};
    const int n = reader.toInt();
    return *bases[n >= 1 && n <= 5 ? n - 1 : 0];
}

const QString& arBase(const QString& reciter) {
    const QString* bases[] = {&Url::SND_AR_BASE1, &Url::SND_AR_BASE2, &Url::SND_AR_BASE3};
    const int n = reciter.toInt();
    return *bases[n >= 1 && n <= 3 ? n - 1 : 0];
}
} // namespace

MIRVALE_RUN_RESET([] {
    for (const Field& f : fields)
        f.value->clear();
})

void Url::init() {
    for (const Field& f : fields)
        *f.value = Dta::urls.text(QLatin1String(f.key));
}

QString Url::getDwnUrl(int chp, int pge, const Settings& settings) {
    const unsigned chapter = static_cast<unsigned>(chp);
    // The file is named by the page that Qrn::getQrnPge() returns, not by the chapter page passed
    // in. Arabic addresses put "/Page" before it, Persian ones only a slash.
    const unsigned page = static_cast<unsigned>(Qrn::getQrnPge(chp, pge));
    QString address;
    if (settings.shwLng == QLatin1String("ar"))
        address = arBase(settings.stnQry) + Str::threeDgt(chapter) + QStringLiteral("/Page") +
                  Str::threeDgt(page) + QStringLiteral(".mp3");
    else if (settings.shwLng == QLatin1String("fa"))
        address = faBase(settings.stnFar) + Str::threeDgt(chapter) + QLatin1Char('/') +
                  Str::threeDgt(page) + QStringLiteral(".mp3");
    else
        return QString();
    return address + QLatin1Char('?') + Str::random(101, 999);
}
