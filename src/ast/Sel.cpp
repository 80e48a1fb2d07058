/*
 * Holds the selection, shared program-wide, and zeroes it on run reset.
 */
#include "ast/Sel.h"

#include "platform/RunState.h"

uint32_t Sel::chpNum = 0;
uint32_t Sel::pgeNum = 0;

MIRVALE_RUN_RESET([] { Sel::chpNum = Sel::pgeNum = 0; })
