#include "ast/Shr.h"

void Shr::init() {}
