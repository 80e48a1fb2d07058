/*
 * Defines the log category; debug messages are off by default.
 */
#include "platform/Log.h"

Q_LOGGING_CATEGORY(lcMirvale, "mirvale", QtInfoMsg)
