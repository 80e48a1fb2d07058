#pragma once

#include <QString>

// The data update: the once-per-run online check and the install at the next start.
class Upd {
public:
    static bool tried;
    static int oldNum;
    static int newNum;
    static int tmpNum;

    static void check();
    static void tryToSet();
};
