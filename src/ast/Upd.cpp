#include "ast/Upd.h"

#include "platform/RunState.h"

bool Upd::tried = false;
int Upd::oldNum = 0;
int Upd::newNum = 0;
int Upd::tmpNum = 0;

MIRVALE_RUN_RESET([] {
    Upd::tried = false;
    Upd::oldNum = Upd::newNum = Upd::tmpNum = 0;
})

void Upd::check() {
    tried = true;
}

void Upd::tryToSet() {}
