/*
 * Lets block passes report progress either to an outer callback or to a bar, and labels the later
 * passes.
 */
#include "model/document/PassProgress.h"

#include "framework/appkit/TScopedProgress.h"

#include <QCoreApplication>

#include <algorithm>

bool ReportProgress(TExternalProgress progress, void* user, TScopedProgress& bar, qint64 sourceBytes,
                    qint64 writtenBytes, qint64 consumed, qint64 total)
{
  if (progress) {
    // An empty total counts as finished, and the cap keeps an overshoot such as 120 of 100 at 1.0.
    const double fraction = total > 0 ? std::min(1.0, double(consumed) / double(total)) : 1.0;
    return progress(user, sourceBytes, writtenBytes, fraction);
  }
  bar.Report(consumed, 1);
  return !bar.IsCancelled();
}

QString PassText(const QString& text, int pass)
{
  return pass == 1 ? text : text + QCoreApplication::translate("TWave", " (pass #%1)").arg(pass);
}
