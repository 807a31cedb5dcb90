/*
 * Defines the logging categories, the Trace channel and the diagnostics globals. The categories
 * are reached through plain functions, and Trace sends its text to the one from LogTrace().
 */
#include "foundation/core/Logging.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

Q_LOGGING_CATEGORY(s_logStartup, "Log.Startup")
Q_LOGGING_CATEGORY(s_logQuitting, "Log.Quitting")
Q_LOGGING_CATEGORY(s_logFlow, "Log.Flow")
Q_LOGGING_CATEGORY(s_logPaths, "Log.Paths")
Q_LOGGING_CATEGORY(s_benchDocActivation, "Bench.DocActivation")
Q_LOGGING_CATEGORY(s_logTrace, "Trace")

const QLoggingCategory& LogStartup()
{
  return s_logStartup();
}

const QLoggingCategory& LogQuitting()
{
  return s_logQuitting();
}

const QLoggingCategory& LogFlow()
{
  return s_logFlow();
}

const QLoggingCategory& LogPaths()
{
  return s_logPaths();
}

const QLoggingCategory& BenchDocActivation()
{
  return s_benchDocActivation();
}

const QLoggingCategory& LogTrace()
{
  return s_logTrace();
}

void Trace(int messageType, const char* format, ...)
{
  const QLoggingCategory& category = LogTrace();
  // Values above kTraceError count as errors, and unknown ones below it, such as -1, as debug. The
  // branches that send the line make the same choice and must stay in step with this one.
  const bool enabled = messageType >= kTraceError     ? category.isCriticalEnabled()
                       : messageType == kTraceWarning ? category.isWarningEnabled()
                       : messageType == kTraceInfo    ? category.isInfoEnabled()
                                                      : category.isDebugEnabled();
  // Leaving here spares a switched-off line the formatting.
  if (!enabled || !format)
    return;
  va_list args;
  va_start(args, format);
  va_list copy;
  // Formatting uses up an argument list and is done twice, first to measure and then to write, so
  // the measuring works on a copy.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // The measured length leaves out the closing zero: "ab" measures 2 and needs 3 bytes. A
  // formatting error gives a negative length, which counts as 0.
  std::vector<char> text(size_t(length > 0 ? length : 0) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  // The finished text goes through "%s", as a percent sign in it would otherwise be read as a
  // directive again.
  if (messageType >= kTraceError)
    qCCritical(category, "%s", text.data());
  else if (messageType == kTraceWarning)
    qCWarning(category, "%s", text.data());
  else if (messageType == kTraceInfo)
    qCInfo(category, "%s", text.data());
  else
    qCDebug(category, "%s", text.data());
}

bool g_diagUserLoggingEnabled = false;
bool g_diagWhenStarting = false;
bool g_diagWhenQuitting = false;
bool g_diagExtreme = false;
bool g_diagAssistant = false;
bool g_diagFTP = false;
bool g_diagShortcuts = false;
QByteArray g_diagLoggingRules;
QString g_diagCode1;
QString g_diagCode2;
bool g_isService = false;
