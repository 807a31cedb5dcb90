/*
 * Defines the Qt logging category that filter rules address as "Zodu.Threads".
 */
#include "platform/zodu/ThreadLog.h"

Q_LOGGING_CATEGORY(lcZoduThreads, "Zodu.Threads")
