#include "ast/Snd.h"

void Snd::init() {}
