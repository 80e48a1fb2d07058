#include "ast/Sel.h"

uint32_t Sel::chpNum = 0;
uint32_t Sel::pgeNum = 0;
