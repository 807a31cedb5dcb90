#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

// The core library's logging categories and diagnostics switches.

// "Log.Startup": scoped entries of the start-up steps.
const QLoggingCategory& LogStartup();
// "Log.Quitting": scoped entries of the shut-down steps.
const QLoggingCategory& LogQuitting();
// "Log.Flow": waits on outside events.
const QLoggingCategory& LogFlow();
// "Bench.DocActivation": timings of document activation (off by a built-in
// logging rule unless the user's rules switch it on).
const QLoggingCategory& BenchDocActivation();
// "Log.Paths": folder listings and path handling.
const QLoggingCategory& LogPaths();
// "Trace": the channel of Trace().
const QLoggingCategory& LogTrace();

// Message types of Trace().
enum ETraceType
{
  kTraceDebug = 0,
  kTraceInfo = 1,
  kTraceWarning = 2,
  kTraceError = 3
};

// A printf-style line on the "Trace" category. May be called on any thread.
void Trace(int messageType, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Diagnostics switches: plain process-wide values that the start-up code and
// the preferences set and the code reads, without notification.
extern bool g_diagUserLoggingEnabled;
extern bool g_diagWhenStarting;
extern bool g_diagWhenQuitting;
extern bool g_diagExtreme;
extern bool g_diagAssistant;
extern bool g_diagFTP;
extern bool g_diagShortcuts;
extern QByteArray g_diagLoggingRules; // UTF-8 rules text
extern QString g_diagCode1;
extern QString g_diagCode2;
// True while the program runs as a background service.
extern bool g_isService;
