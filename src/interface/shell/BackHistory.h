#pragma once

#include <QStringList>

// The history of screen keys, oldest first.
class BackHistory {
public:
    static QStringList list;

    // Entering the home screen starts the history afresh.
    static void add(const QString& key);
    static void rem(int n = 2);
};
