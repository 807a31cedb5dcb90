#include "gui/cd/write/WriteAudioCdCommand.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TOpenCdr.h"
#include "engine/cd/devo/DevoDdpDrives.h"
#include "engine/cd/write/CdImageWriter.h"
#include "engine/cd/write/TWriteCdTask.h"
#include "engine/montage/MontageCdImageRender.h"
#include "engine/montage/MontageRenderingCopy.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TProgressDialog.h"
#include "gui/appkit/TopWindows.h"
#include "gui/cd/device/CdWriteChecks.h"
#include "gui/cd/write/TWriteCdAudioDialog.h"
#include "gui/cd/write/TWriteCdAudioProgressDialog.h"
#include "gui/preferences/CdWritingSettings.h"
#include "gui/render/RenderConfirmations.h"
#include "model/cd/CdBurningSettings.h"
#include "model/cd/TDiscLayout.h"
#include "model/montage/MontageLifeCycle.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace {

QString TrCd(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

void StopPlaybackForWriting()
{
  if (const auto engine = GetPlaybackEngine())
    engine->StopAndWait();
}

void StoreChoices(const TWriteCdAudioDialog& dialog, const TCdrEntry& entry)
{
  TCdBurningSettings& settings = CdBurningSettings();
  if (!entry.imageFile) {
    settings.lastTestMode = dialog.TestMode()->isChecked() ? 1 : 0;
    settings.lastCdExtra = dialog.CdExtra()->isChecked();
    settings.ejectAfterWrite = dialog.EjectAfterWrite()->isChecked();
    settings.renderFirst = dialog.RenderFirst()->isChecked();
  }
  settings.bypassMasterSection = dialog.BypassMasterSection()->isChecked();
}

// The montage rendered whole into a temporary CD image, under a progress
// window the user can stop; none when it failed (told) or was stopped.
std::unique_ptr<TMontage> RenderFirst(QWidget* parent, TMontage& montage, bool bypassMaster,
                                      TFileNameList& files)
{
  TCdImageRenderRequest request;
  request.bypassMasterSection = bypassMaster;
  request.waitForEnd = [parent](const TRenderJob& job) {
    TProgressDialog progress(parent, TrCd("Rendering to file before CD writing"));
    progress.SetSimpleCase(0, TrCd("Rendering to file before CD writing"));
    progress.SetStopButton();
    progress.ExecuteOnTrigger(100, [&job] { return job->IsFinished(); });
    return !progress.IsStopPressed();
  };
  TResult<std::unique_ptr<TMontage>> image = RenderMontageForCdImage(montage, request, files);
  if (!image) {
    ShowError(image.Error());
    return nullptr;
  }
  return std::move(image).Value();
}

// The layout of a DDP image as the preferences' "DDP Creation" group sets it.
TDevoImageOptions DdpImageOptions()
{
  const TCdWritingSettings& settings = CdWritingSettings();
  TDevoImageOptions options = kDevoDefaultImageOptions;
  options.ddpLevel = settings.ddpFormat2 ? 2 : 1;
  options.writeMd5 = settings.ddpWriteChecksumMd5 ? 1 : 0;
  options.writeCrc32 = settings.ddpWriteChecksumCrc32 ? 1 : 0;
  options.writeLog = settings.ddpWriteLog ? 1 : 0;
  return options;
}

// With "Warn If Files Already Exist", a recorder that writes an image
// folder holding an earlier image asks before replacing it; No stops the
// write before anything is written.
bool ConfirmImageReplacement(const TCdrEntry& entry)
{
  if (!CdWritingSettings().ddpWarnIfExist)
    return true;
  const int files = ImageFilesToReplace(entry);
  if (files == 0)
    return true;
  return YesNo(TrCd("The folder of \"%1\" already holds %2 files of a DDP image. Replace them?")
                   .arg(QString::fromLocal8Bit(entry.name))
                   .arg(files),
               {}, false);
}

// A DDP 1.0 image has no CD-Text stream: a montage with CD-Text is told
// that it is left out, and may stop there.
bool ConfirmCdTextLeftOut(const TCdrEntry& entry, const TMontage& montage)
{
  if (entry.hostAdapterId != kDdpDriveBus || CdWritingSettings().ddpFormat2)
    return true;
  TDiscLayout layout;
  BuildDiscLayout(montage, layout);
  if (!layout.hasCdText)
    return true;
  return ContinueCancel(
      TrCd("DDP 1.0 images carry no CD-Text: the CD-Text of the montage will not be written.\n\nChoose "
           "\"Format 2.0\" in the CD Writing preferences to keep it."));
}

void ShowWriteFailure(QWidget* parent, const QByteArray& driverText)
{
  if (CdBurningSettings().audioSignalOnEndWriting)
    QApplication::beep();
  QString text = QCoreApplication::translate("QFile", "An error has occurred. The operation was cancelled.");
  if (!driverText.isEmpty())
    text += QStringLiteral("\n\n") +
            TrCd("Information supplied by the driver:\n\n%1").arg(QString::fromUtf8(driverText));
  RaiseTopWindow(parent);
  ExclamMessage(text);
}

// One copy under its progress window; true when it was written.
bool WriteCopy(QWidget* parent, TMontage& source, TMontage& working, const TWriteCdAudioDialog& dialog,
               const TCdrEntry& entry, bool test, bool renderFirst, bool lastCopy)
{
  TWriteCdTask task(0);
  task.bypassMasterSection = dialog.BypassMasterSection()->isChecked() || renderFirst;
  task.entry = entry;
  const bool physical = entry.Kind() == ECdrKind::kRecorder && !IsVirtualDevice(entry);
  if (physical)
    CdBurningSettings().lastWriteSpeed = dialog.ChosenSpeed();
  else
    test = false;
  BuildDiscLayout(working, task.layout);
  std::vector<int> lengths;
  for (const TDiscLayoutTrack& track : task.layout.tracks)
    lengths.push_back(track.lengthFrames);
  task.writeSpeed = CdBurningSettings().lastWriteSpeed;
  task.mediumFlags = dialog.DriveInfo().mediumFlags;
  task.test = test && physical;
  task.cdExtra = CdBurningSettings().lastCdExtra;
  task.imageOptions = DdpImageOptions();
  TWriteCdAudioProgressDialog progress(parent, entry, task.test, true, task.layout.totalFrames, lengths,
                                       lastCopy, !renderFirst);
  progress.setProperty("_zid_NotGoodModalParent", true);
  task.progress = &progress;
  progress.SetTask(&task);
  progress.SetMontage(&source);
  StopPlaybackForWriting();
  // The montage is rendered as the recorder takes it, through the master
  // section unless it is bypassed.
  if (TStatus started = task.StartReader(); !started) {
    ShowError(started.Error());
    return false;
  }
  RunModalDialog(progress);
  (void)task.WaitForEnd(); // without a limit it returns once the thread ended
  if (!progress.CancelFlag() && !task.Succeeded())
    ShowWriteFailure(parent, task.driverText);
  return task.Succeeded();
}

} // namespace

EWriteAudioCdRun WriteAudioCdOnce(QWidget* parent, TMontage& montage)
{
  InstallCdKitCallbacks();
  InstallCdWritingAnswers();
  // What the user set in open plug-in editors is what gets written.
  FlushOpenPluginStates(montage);
  (void)InitCdKit(); // a kit that did not start lists no recorder, which the dialog shows
  TWriteCdAudioDialog dialog(parent, &montage);
  if (RunModalDialog(dialog) != QDialog::Accepted || !dialog.SelectedEntry())
    return EWriteAudioCdRun::kFinished;
  const bool renderFirst = dialog.RenderFirst()->isChecked();
  const TCdrEntry entry = *dialog.SelectedEntry();
  if (!WaitForDiscReadyForWriting(entry))
    return EWriteAudioCdRun::kShowDialogAgain;
  StoreChoices(dialog, entry);
  if (!dialog.BypassMasterSection()->isChecked() && !ConfirmMasterSectionBypass())
    return EWriteAudioCdRun::kStoppedAtWarning;
  if (!ConfirmMontageBypass(&montage))
    return EWriteAudioCdRun::kStoppedAtWarning;
  if (!ConfirmCdTextLeftOut(entry, montage) || !ConfirmImageReplacement(entry))
    return EWriteAudioCdRun::kStoppedAtWarning;
  const bool test = CdBurningSettings().lastTestMode == 1;
  const int copies = dialog.Copies();

  // A montage set to render from a copy is written from one, so that it
  // stays open for editing and playing meanwhile; the copy is written as
  // it is, not from a copy again.
  TMontage* working = &montage;
  std::unique_ptr<TMontage> copy;
  if (RendersFromCopy(montage)) {
    TResult<std::unique_ptr<TMontage>> made = CreateRenderingCopy(montage);
    if (!made) {
      ShowError(made.Error());
      return EWriteAudioCdRun::kFinished;
    }
    copy = std::move(made).Value();
    copy->Options().renderFromCopy = false;
    working = copy.get();
  }
  std::unique_ptr<TMontage> image;
  TFileNameList temporaryFiles;
  if (renderFirst) {
    StopPlaybackForWriting();
    image = RenderFirst(&dialog, *working, dialog.BypassMasterSection()->isChecked(), temporaryFiles);
    copy.reset();
    if (!image)
      return EWriteAudioCdRun::kFinished;
    working = image.get();
  }
  for (int i = 0; i < copies; ++i) {
    const bool last = i == copies - 1;
    if (!WriteCopy(parent, montage, *working, dialog, entry, test, renderFirst, last) || last)
      break;
    if (!OkCancel(
            TrCd("Please insert a new blank CD, then, and only then, click OK.\n\nNumber of CDs already "
                 "made: %1")
                .arg(i + 1),
            {}, true))
      break;
  }
  // The writer's reader of the working montage has ended with the task.
  image.reset();
  copy.reset();
  for (const TFileName& file : temporaryFiles)
    QFile::remove(file.qString());
  return EWriteAudioCdRun::kFinished;
}

void WriteAudioCd(QWidget* parent, TMontage& montage)
{
  AcquireCdKitUser();
  while (WriteAudioCdOnce(parent, montage) == EWriteAudioCdRun::kShowDialogAgain) {
  }
  ReleaseCdKitUser();
}
