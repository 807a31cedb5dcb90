#include "gui/cd/import/IsrcScanProgress.h"

#include <QCoreApplication>

bool RunIsrcScan(QWidget* parent, TScanCD& scan, int showDelayMs, TProgressDialog::TCallback callback)
{
  const QString title = QCoreApplication::translate("CdGrabber", "Scanning ISRC codes");
  TProgressDialog dialog(parent, title, std::move(callback));
  dialog.SetSimpleCase(showDelayMs, title);
  dialog.SetUndefinedProgress();
  scan.start();
  // The scan cannot be stopped inside the kit's call; the window waits for its end.
  (void)dialog.ExecuteOnTrigger(20, [&scan] { return scan.isFinished(); });
  scan.wait();
  return scan.Succeeded();
}
