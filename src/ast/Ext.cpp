/*
 * Turns the selected chapter and page into a stored two-item list and sets them from one.
 */
#include "ast/Ext.h"

#include "ast/Fil.h"
#include "ast/Sel.h"

namespace {
// Missing, negative or non-numeric items become 0: "12,x" restores 12 and 0.
uint32_t toUnsigned(const QStringList& list, int i) {
    if (i >= list.size())
        return 0;
    bool ok = false;
    const uint v = list.at(i).trimmed().toUInt(&ok);
    return ok ? v : 0;
}
} // namespace

QStringList Ext::getExtDta() {
    return {QString::number(Sel::chpNum), QString::number(Sel::pgeNum)};
}

void Ext::setExtDta(const QStringList& list) {
    Sel::chpNum = toUnsigned(list, 0);
    Sel::pgeNum = toUnsigned(list, 1);
}

void Ext::save() {
    Fil::writeAry(Fil::EXT, getExtDta());
}

void Ext::clr() {
    Fil::writeFirst(Fil::EXT, QString());
}
