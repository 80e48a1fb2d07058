/*
 * Keeps the settings in static strings and checks stored ones against a table of allowed values.
 * setSettings takes the list in the order getSettings produces it, and save hands that same list
 * to Fil.
 */
#include "ast/Stn.h"

#include "ast/Fil.h"
#include "platform/RunState.h"

// The start values: a first start saves these before anything reads the settings file.
QString Stn::lng = QStringLiteral("fa");
QString Stn::shwLng = QStringLiteral("ar");
QString Stn::stnFar = QStringLiteral("1");
QString Stn::stnSiz = QStringLiteral("m");
QString Stn::stnQry = QStringLiteral("1");
QString Stn::stnAud = QStringLiteral("con");
QString Stn::spd = QStringLiteral("r");

MIRVALE_RUN_RESET([] { Stn::reset(); })

namespace {
struct Field {
    QString* value;
    QString start;
    QStringList allowed;
};

// The order must match getSettings, because setSettings pairs list and table by index.
const QVector<Field>& storedFields() {
    static const QVector<Field> fields = {
        {&Stn::lng, "fa", {"fa", "en"}},
        {&Stn::shwLng, "ar", {"ar", "fa", "en"}},
        {&Stn::stnFar, "1", {"1", "2", "3", "4", "5"}},
        {&Stn::stnSiz, "m", {"s", "m", "l"}},
        {&Stn::stnQry, "1", {"1", "2", "3"}},
    };
    return fields;
}
} // namespace

QStringList Stn::getSettings() {
    return {lng, shwLng, stnFar, stnSiz, stnQry};
}

void Stn::setSettings(const QStringList& list) {
    const auto& fields = storedFields();
    for (int i = 0; i < fields.size(); ++i) {
        // value(i) is empty past the end of a short list, so {"en", "fr"} gives lng "en" and
        // shwLng "ar", with start values for the rest.
        const QString v = list.value(i).trimmed();
        *fields[i].value = fields[i].allowed.contains(v) ? v : fields[i].start;
    }
}

void Stn::save() {
    Fil::writeAry(Fil::STN, getSettings());
}

void Stn::reset() {
    for (const Field& f : storedFields())
        *f.value = f.start;
    // These two are not in the table, so they are set by hand.
    stnAud = QStringLiteral("con");
    spd = QStringLiteral("r");
}
