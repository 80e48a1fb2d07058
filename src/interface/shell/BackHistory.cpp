#include "interface/shell/BackHistory.h"

#include "interface/shell/ScreenKeys.h"
#include "platform/RunState.h"

QStringList BackHistory::list;

MIRVALE_RUN_RESET([] { BackHistory::list.clear(); })

void BackHistory::add(const QString& key) {
    if (key == ScreenKeys::HOME)
        list.clear();
    list.append(key);
}

void BackHistory::rem(int n) {
    for (int i = 0; i < n && !list.isEmpty(); ++i)
        list.removeLast();
}
