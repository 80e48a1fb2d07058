/*
 * Keeps screen keys as a stack: add pushes, rem pops, stopping quietly once it is empty.
 */
#include "interface/shell/BackHistory.h"

#include "interface/shell/ScreenKeys.h"

void BackHistory::add(const QString& key) {
    if (key == ScreenKeys::HOME)
        m_list.clear();
    m_list.append(key);
}

void BackHistory::rem(int n) {
    for (int i = 0; i < n && !m_list.isEmpty(); ++i)
        m_list.removeLast();
}
