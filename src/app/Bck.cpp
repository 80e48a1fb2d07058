/*
 * Keeps the keys of entered screens in one shared list, which App extends and trims while
 * switching.
 */
#include "app/Bck.h"

#include "app/Pge.h"
#include "platform/RunState.h"

QStringList Bck::list;

MIRVALE_RUN_RESET([] { Bck::list.clear(); })

void Bck::add(const QString& key) {
    if (key == Pge::P_Hme)
        list.clear();
    list.append(key);
}

// Going back drops two by default, the current and the previous key, because App::go() adds the
// target again.
void Bck::rem(int n) {
    for (int i = 0; i < n && !list.isEmpty(); ++i)
        list.removeLast();
}
