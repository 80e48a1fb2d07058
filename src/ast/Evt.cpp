#include "ast/Evt.h"

#include "platform/RunState.h"

// Never freed: handles may be dropped during static destruction.
EvtDispatcher& Evt::e = *new EvtDispatcher;
QString Evt::txt;
int Evt::dgt = 0;

void Evt::send(const QString& name, const QString& text) {
    txt = text;
    e.dispatch(name);
}

void Evt::sendInt(const QString& name, int number) {
    dgt = number;
    e.dispatch(name);
}

MIRVALE_RUN_RESET([] {
    Evt::txt = QString();
    Evt::dgt = 0;
    Evt::e.clear();
})
