#include "services/Settings.h"

#include "services/StorageFiles.h"

#include <QVector>

namespace {
struct Field {
    QString Settings::*value;
    QString start;
    QStringList allowed;
};

const QVector<Field>& storedFields() {
    static const QVector<Field> fields = {
        {&Settings::lng, "fa", {"fa", "en"}},
        {&Settings::shwLng, "ar", {"ar", "fa", "en"}},
        {&Settings::stnFar, "1", {"1", "2", "3", "4", "5"}},
        {&Settings::stnSiz, "m", {"s", "m", "l"}},
        {&Settings::stnQry, "1", {"1", "2", "3"}},
    };
    return fields;
}
} // namespace

QStringList Settings::stored() const {
    return {lng, shwLng, stnFar, stnSiz, stnQry};
}

void Settings::setStored(const QStringList& list) {
    const auto& fields = storedFields();
    for (int i = 0; i < fields.size(); ++i) {
        const QString v = list.value(i).trimmed();
        this->*fields[i].value = fields[i].allowed.contains(v) ? v : fields[i].start;
    }
}

void Settings::load() {
    if (!StorageFiles::exist(StorageFiles::STN))
        StorageFiles::writeFirst(StorageFiles::STN, stored().join(QLatin1Char(',')));
    setStored(StorageFiles::readAry(StorageFiles::STN));
}

void Settings::save() const {
    StorageFiles::writeAry(StorageFiles::STN, stored());
}

void Settings::saveIfChanged() const {
    if (StorageFiles::readAry(StorageFiles::STN) != stored())
        save();
}
