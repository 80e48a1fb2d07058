#include "services/Services.h"

Services::Services(QObject* parent)
    : QObject(parent) {}

Services::~Services() = default;
