#pragma once

#include <QStringList>

// The last position: the selection as a stored list and back.
class Ext {
public:
    static QStringList getExtDta();
    static void setExtDta(const QStringList& list);
    static void save();
    // Creates the empty last-position file of a first start; an existing file is left alone.
    static void clr();
};
