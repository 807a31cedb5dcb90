/*
 * Runs the dialog, turns its choices and the stored settings into a writing task, and follows that
 * task from a progress window until its thread has ended. The relay links the two sides: it is
 * installed as the progress receiver, the window reads its bar and status text, and a confirmed
 * stop is passed to it. Task, relay and window are locals, so the function must not return while
 * the task runs.
 */
#include "gui/cd/write/WriteDataDiscCommand.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdProgressRelay.h"
#include "engine/cd/write/TWriteDataCdTask.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TProgressDialog.h"
#include "gui/cd/device/CdWriteChecks.h"
#include "gui/cd/write/TWriteDataCdDialog.h"
#include "model/cd/CdBurningSettings.h"
#include "model/cd/DataCdSettings.h"

#include <QCoreApplication>

#include <cstring>

namespace {

constexpr unsigned kTaskStackBytes = 1048576;
constexpr int kPollMs = 100;

QString TrCd(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

// Cuts the UTF-8 path to what the field holds with its closing zero: in a field of 8 bytes, a path
// of 10 would keep 7 and the zero would go to index 7.
void CopyImagePath(TCdrEntry& entry, const QString& path)
{
  const QByteArray utf8 = path.toUtf8();
  const size_t length = std::min(sizeof entry.imagePath - 1, size_t(utf8.size()));
  std::memcpy(entry.imagePath, utf8.constData(), length);
  entry.imagePath[length] = 0;
}

} // namespace

EWriteDataDiscRun WriteDataDisc(QWidget* parent, const TDataCdProject& project, const QString& volumeName,
                                int useType, bool cdExtraAllowed)
{
  TWriteDataCdDialog dialog(parent, useType, cdExtraAllowed);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return EWriteDataDiscRun::kFinished;
  // The drive the dialog showed chosen; it is also the remembered one.
  TCdrEntry entry{};
  if (dialog.SelectedEntry())
    entry = *dialog.SelectedEntry();
  else
    (void)FindRememberedDevice(dialog.Table().data(), entry, useType);
  const bool recorder = entry.Kind() == ECdrKind::kRecorder;
  const bool cdExtra = cdExtraAllowed && dialog.CdExtraChecked() && recorder;
  // The check is skipped for a CD-Extra session, which goes onto a disc that already has audio
  // tracks.
  if (!cdExtra && !WaitForDiscReadyForWriting(entry))
    return EWriteDataDiscRun::kShowDialogAgain;
  // Must follow the choice of the entry above, since assigning the whole entry would overwrite the
  // path.
  CopyImagePath(entry, DataCdSettings().isoFileName.qString());

  TCdrWriteParams params(useType);
  params.text = TWriteDataCdTask::VolumeText(volumeName);
  params.writeSpeed = DataCdSettings().writeSpeed;
  params.mediumFlags = dialog.DriveInfo().mediumFlags;
  params.test = DataCdSettings().testWrite;
  TWriteDataCdTask task(entry, params, cdExtra, project);
  // The dialog offers the verification with a recorder's options only.
  task.SetVerify(recorder && CdBurningSettings().verifyAfterWrite, CdBurningSettings().ejectBeforeVerify);

  TCdProgressRelay relay(1);
  TProgressDialog progress(parent, TrCd("Writing optical disc"), [&relay](TProgressDialog& shown) {
    shown.SetProgress(relay.Bar(0));
    // An empty status leaves the last text standing.
    if (const QString status = relay.StatusText(0); !status.isEmpty())
      shown.SetText(1, status);
  });
  progress.SetSimpleCase(TProgressDialog::kDefaultShowDelayMs,
                         recorder ? TrCd("Writing optical disc") : TrCd("Writing ISO file"));
  progress.SetStopButton();
  QObject::connect(&progress, &TProgressDialog::SignalStopPressed, &relay, [&relay, recorder] {
    // Stopping a disc midway can leave it unusable: the user confirms it.
    if (!recorder || YesNo(TrCd("Are you sure you want to cancel the operation?\nYour optical disc might "
                                "become unusable."),
                           {}, false))
      relay.Cancel();
  });
  // Installed before the thread starts, so that its first reports already find the relay.
  SetCdProgressReceiver(&relay);
  task.SetupAndRun(QThread::NormalPriority, kTaskStackBytes);
  progress.ExecuteOnTrigger(kPollMs, [&task] { return task.HasEnded(); });
  // The thread must be over before the receiver is taken away and the relay destroyed.
  task.WaitForEnd();
  const bool cancelled = relay.IsCancelled();
  SetCdProgressReceiver(nullptr);
  // A run the user cancelled ends without a message; it returns kFinished just like a success or a
  // failure.
  if (!cancelled && !task.Succeeded()) {
    QString text = TrCd("Operation has failed.");
    if (!task.ErrorText().isEmpty())
      text += QStringLiteral("\n\n") + task.ErrorText();
    InfoMessage(text);
  }
  return EWriteDataDiscRun::kFinished;
}
