#pragma once

#include <QLoggingCategory>

// The category under which the thread and message machinery reports what a
// thread body or a main-thread message threw, and waits that overran.
Q_DECLARE_LOGGING_CATEGORY(lcZoduThreads)
