#pragma once

#include <QStringList>

// The history of screen keys, oldest first.
class BackHistory {
public:
    const QStringList& list() const { return m_list; }

    // Entering the home screen starts the history afresh.
    void add(const QString& key);
    void rem(int n = 2);

private:
    QStringList m_list;
};
