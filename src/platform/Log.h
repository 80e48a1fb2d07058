#pragma once

#include <QLoggingCategory>

// The app's debug log: standard error, never shown to the user.
Q_DECLARE_LOGGING_CATEGORY(lcMirvale)

#define MLOG qCInfo(lcMirvale).noquote().nospace()
