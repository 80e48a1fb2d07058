#include "ast/Url.h"

void Url::init() {}
