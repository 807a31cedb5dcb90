/*
 * Defines the one category object behind the header's declaration.
 */
#include "foundation/core/ThreadLog.h"

Q_LOGGING_CATEGORY(lcZoduThreads, "Zodu.Threads")
