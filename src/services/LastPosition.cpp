/*
 * Carries the chapter and page between the selection and the position file, as a list with the
 * chapter first. The selection is held by reference, so it must outlive this object. Zero stands
 * for "no position" and counts as 1 when positions are compared.
 */
#include "services/LastPosition.h"

#include "services/Selection.h"
#include "services/StorageFiles.h"

namespace {
uint32_t toUnsigned(const QStringList& list, int i) {
    if (i >= list.size())
        return 0;
    bool ok = false;
    const uint v = list.at(i).trimmed().toUInt(&ok);
    return ok ? v : 0;
}

uint32_t shown(uint32_t n) {
    return n == 0 ? 1u : n;
}
} // namespace

LastPosition::LastPosition(Selection& selection)
    : m_selection(selection) {}

QStringList LastPosition::stored() const {
    return {QString::number(m_selection.chapter), QString::number(m_selection.page)};
}

void LastPosition::setStored(const QStringList& list) {
    m_selection.chapter = toUnsigned(list, 0);
    m_selection.page = toUnsigned(list, 1);
}

void LastPosition::load() {
    // An existing file is left alone; a new one is not forced to disk, as it holds no position.
    if (!StorageFiles::exist(StorageFiles::EXT))
        StorageFiles::writeFirst(StorageFiles::EXT, QString());
    // An empty list sets chapter and page to 0 rather than leaving the selection as it was.
    setStored(StorageFiles::readList(StorageFiles::EXT));
}

void LastPosition::save() const {
    StorageFiles::writeList(StorageFiles::EXT, stored());
}

void LastPosition::saveIfChanged() const {
    const QStringList file = StorageFiles::readList(StorageFiles::EXT);
    // A missing or unreadable entry gives 0, so an empty list against chapter 1, page 1 compares
    // equal and nothing is written; page 2 would be saved.
    const uint32_t chp = file.value(0).trimmed().toUInt();
    const uint32_t pge = file.value(1).trimmed().toUInt();
    if (shown(chp) != shown(m_selection.chapter) || shown(pge) != shown(m_selection.page))
        save();
}
