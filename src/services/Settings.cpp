/*
 * Keeps five settings as one ordered list in a file and checks each value against its allowed ones
 * on loading. Position alone ties a stored value to its member, so storedFields() and stored()
 * must name the same fields in the same order.
 */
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
        {&Settings::language, "fa", {"fa", "en"}},
        {&Settings::textLanguage, "ar", {"ar", "fa", "en"}},
        {&Settings::persianReader, "1", {"1", "2", "3", "4", "5"}},
        {&Settings::textSize, "m", {"s", "m", "l"}},
        {&Settings::reciter, "1", {"1", "2", "3"}},
    };
    return fields;
}
} // namespace

QStringList Settings::stored() const {
    return {language, textLanguage, persianReader, textSize, reciter};
}

void Settings::setStored(const QStringList& list) {
    const auto& fields = storedFields();
    for (int i = 0; i < fields.size(); ++i) {
        // Past the end of a short list value() gives an empty string, which is not allowed either:
        // "en,xx" yields language "en", and start values for the rest.
        const QString v = list.value(i).trimmed();
        this->*fields[i].value = fields[i].allowed.contains(v) ? v : fields[i].start;
    }
}

void Settings::load() {
    if (!StorageFiles::exist(StorageFiles::STN))
        StorageFiles::writeFirst(StorageFiles::STN, stored().join(QLatin1Char(',')));
    setStored(StorageFiles::readList(StorageFiles::STN));
}

void Settings::save() const {
    StorageFiles::writeList(StorageFiles::STN, stored());
}

void Settings::saveIfChanged() const {
    // Compares with the file itself, so a value that setStored() replaced counts as a change.
    if (StorageFiles::readList(StorageFiles::STN) != stored())
        save();
}
