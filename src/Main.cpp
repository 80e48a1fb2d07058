#include "Main.h"

Main::Main(QObject* parent)
    : QObject(parent)
{
}

void Main::start() {}
