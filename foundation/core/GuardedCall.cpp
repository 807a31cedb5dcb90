/*
 * Turns the exception being handled into a TError and logs it with the place.
 */
#include "foundation/core/GuardedCall.h"

#include "foundation/core/ThreadLog.h"

TError ReportCaughtAtBoundary(const QString& place)
{
  TError error = TError::FromCurrentException(QString());
  // noquote() keeps Qt from putting quotation marks around the strings.
  qCWarning(lcZoduThreads).noquote() << place << "threw:" << error.text;
  return error;
}

TError ReportCaughtAtBoundary(const char* place)
{
  return ReportCaughtAtBoundary(QString::fromUtf8(place));
}
