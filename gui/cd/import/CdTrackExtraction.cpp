/*
 * Reads CD tracks into files, a new montage or the loudspeakers, as the grabber window asks.
 * ExtractCdTracks collects rows, range, folder and format from the window, has a plan made from
 * them, and branches: a preview goes to PreviewCdTrack, a names-only call ends once the names are
 * listed, and the rest run a task under a modal progress window. A montage is then built from the
 * files that were written. The window's choices are partly stored in the shared CdGrabbingSettings
 * on the way, even if the extraction is refused later.
 */
#include "gui/cd/import/CdTrackExtraction.h"

#include "engine/cd/import/CdPreviewPlayback.h"
#include "engine/cd/import/CdSectorReaders.h"
#include "engine/cd/import/CdTrackFiles.h"
#include "engine/cd/import/CdTrackMontage.h"
#include "engine/cd/import/TImportTrackTask.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/import/TCdGrabberWindow.h"
#include "gui/cd/import/TImportTrackProgressDialog.h"
#include "model/audio/TSampleFormat.h"
#include "model/cd/CdImportSettings.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

namespace {

QString TrCd(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

// The files of a montage take this format, 16-bit stereo at the CD's rate, whatever output format
// the panel shows.
TAudioFileFormatConfig DefaultFormat()
{
  return TAudioFileFormatConfig(TSamplePattern(kFormatInt16LE, 2, true, 44100), false);
}

bool NamesOnly(ECdExtractKind kind)
{
  return kind == ECdExtractKind::kNamesOnly;
}

// Names of files a document of the program has open cannot be written.
bool RefuseOpenFiles(const std::vector<TFileName>& names)
{
  // Stops at the first name that is open, so the user gets one message however many clash.
  for (const TFileName& name : names)
    if (TDocManager::Instance().FindDocument(name)) {
      ExclamMessage(
          TrCd("The following file is already open in $APP_NAME$. You cannot save the track with that "
               "name. Please close the file in $APP_NAME$ (or the project referring to it), or rename "
               "the track. Then try again.\n\n\"%1\"")
              .arg(name.qString()));
      return true;
    }
  return false;
}

void ReportCdImportError(const TCdReadOutcome& outcome)
{
  const QString text = CdImportErrorText(outcome.error, outcome.driverText);
  // A code without a text, such as a cancellation, ends here, before the beep as well as before
  // the box.
  if (text.isEmpty())
    return;
  if (CdGrabbingSettings().audioOnEnd)
    QApplication::beep();
  ExclamMessage(text);
}

// The preview of the plan's one range: played from the ring while it is
// read, under the window titled for playing, whose Stop ends both. A
// reading that fails is told; a playback that stops or does not start is
// the engine's to tell.
void PreviewCdTrack(TCdGrabberWindow& window, const TCdExtractionPlan& plan)
{
  TCdAudioRing ring;
  if (!StartCdPreviewPlayback(ring, CdGrabbingSettings().playThroughMaster))
    return;
  // The sink asks the dialog whether it was cancelled, the dialog needs the task, and the task
  // needs the sink. The pointer breaks this circle: it stays null, meaning "not cancelled", until
  // the dialog exists.
  const TImportTrackProgressDialog* shown = nullptr;
  TCdPreviewSink sink(ring, [&shown] { return shown && shown->Cancelled(); });
  TImportTrackTask task(
      plan.list, TCdReadOptions(),
      MakeCdSectorReader(window.Drive(), CdReadSpeed(), window.MediumFlags(), ECdReadSecurity::kFast), sink);
  TImportTrackProgressDialog dialog(&window, task, false, true);
  dialog.currentFile = [] { return QString(); };
  shown = &dialog;
  // The modal loop keeps the window's timer running, and that timer asks the drive for its state
  // unless a reading is flagged. The flag therefore spans the whole run of the dialog.
  window.SetReading(true);
  (void)RunModalDialog(dialog);
  window.SetReading(false);
  StopCdPreviewPlayback(ring);
  const TCdReadOutcome& outcome = task.Outcome();
  // kSinkFailed is left out because its text speaks of a full disk, which does not fit a preview
  // that writes no file.
  if (!outcome.Succeeded() && outcome.error != ECdReadError::kCancelled &&
      outcome.error != ECdReadError::kSinkFailed)
    ReportCdImportError(outcome);
}

} // namespace

QString CdImportErrorText(ECdReadError error, const QByteArray& driverText)
{
  QString text;
  switch (error) {
  case ECdReadError::kSinkFailed:
    text = TrCd(
        "It was not possible to save the data to disc. The disk might be full, or the specified file name "
        "might already be in use.");
    break;
  case ECdReadError::kReadFailed:
    text = TrCd("A read error was detected.");
    break;
  case ECdReadError::kUnexpected:
    text = TrCd("Unknown read error.");
    break;
  case ECdReadError::kCannotOpen:
    text = TrCd("The CD could not be opened for reading.");
    break;
  case ECdReadError::kUltraSafeFailed:
    text = TrCd(
        "The Ultra-Safe procedure has failed!\n\nMultiple attempts to extract the audio track have given "
        "different results.\nPlease clean your CD and try again. If you obtain similar failures with "
        "multiple CDs, you should consider to use another CD-drive to grab audio data.");
    break;
  default:
    // Returns at once, so the driver's words are not shown on their own for a code that has no
    // text.
    return {};
  }
  if (!driverText.isEmpty())
    text +=
        TrCd("\nError information provided by the CD recorder's driver:\n") + QString::fromUtf8(driverText);
  return text;
}

bool ExtractCdTracks(TCdGrabberWindow& window, ECdTrackChoice choice, ECdExtractKind kind,
                     TFileNameList* names)
{
  // Takes over the drive shown in the box first, since HasDrive, Drive and the medium flags are
  // asked below.
  window.TakeDriveChoice(false);
  if (window.RowCount() == 0 || !window.HasDrive())
    return false;
  TCdGrabbingSettings& settings = CdGrabbingSettings();
  // The roll times are not among the options saved on each click, so they are stored here.
  settings.prerollMs = window.PrerollMs();
  settings.postrollMs = window.PostrollMs();
  std::vector<int> rows = window.SelectedRows();
  // The question comes only when nothing is selected, and not for a names-only call, which runs
  // while a drag starts. If the user declines, rows stays empty and the function ends below.
  if (choice == ECdTrackChoice::kAll ||
      (rows.empty() && !NamesOnly(kind) &&
       OkCancel(TrCd("No CD track was selected. Do you want to extract all tracks?")))) {
    rows.clear();
    for (int row = 0; row < window.RowCount(); ++row)
      rows.push_back(row);
  }
  if (rows.empty())
    return false;
  const bool preview = kind == ECdExtractKind::kPreview;
  const TFileName folder(window.DestinationFolder());
  if (!preview) {
    settings.trackFolder = folder;
    // A names-only call checks the folder silently, again because a message box would come up in
    // the middle of a drag.
    if (!window.CheckDestinationFolder(!NamesOnly(kind)))
      return false;
  }
  TAudioFileFormatConfig format = kind == ECdExtractKind::kMontage ? DefaultFormat() : window.OutputFormat();
  TCdExtractionRequest request;
  request.kind = kind;
  request.rows = rows;
  request.folder = folder;
  request.extension = format.GetDefaultExtension();
  request.rangeStart = window.RangeStartFrames();
  request.rangeLength = window.RangeLengthFrames();
  request.prerollMs = settings.prerollMs;
  request.postrollMs = settings.postrollMs;
  request.extractPause0 = settings.extractPause0 && !preview;
  const TCdExtractionPlan plan = PlanCdExtraction(window.Disc(), request);
  if (preview) {
    PreviewCdTrack(window, plan);
    return true;
  }
  // The names are appended to what the list already holds, and this happens before the check for
  // open files, so the caller has them even when the extraction is then refused.
  if (names)
    for (const TFileName& name : plan.names)
      *names << name;
  if (NamesOnly(kind))
    return true;
  if (RefuseOpenFiles(plan.names))
    return false;

  TCdReadOptions options;
  // Silence is trimmed for saved and dropped files only; a montage gets its tracks untrimmed
  // whatever the option says.
  options.trimSilence =
      (kind == ECdExtractKind::kSave || kind == ECdExtractKind::kDrop) && settings.trimSilence;
  options.ultraSafe = settings.UltraSafeActive();
  options.ultraPasses = settings.ultraPasses;
  TCdTrackFileSink sink(format, plan.disc, plan.list, plan.names, settings.createPeakFile,
                        settings.titlesToMetadata);
  const ECdReadSecurity security = options.ultraSafe ? ECdReadSecurity::kSecure : ECdReadSecurity::kFast;
  TImportTrackTask task(plan.list, options,
                        MakeCdSectorReader(window.Drive(), CdReadSpeed(), window.MediumFlags(), security),
                        sink);
  const bool openAllowed = kind == ECdExtractKind::kSave;
  TImportTrackProgressDialog dialog(&window, task, openAllowed, false);
  dialog.currentFile = [&sink] { return sink.CurrentFile(); };
  // The call is queued, so _OpenWave runs from the dialog's event loop and not inside the sink's
  // own call.
  sink.fileKept = [&dialog](const TFileName& file, bool last) {
    QMetaObject::invokeMethod(&dialog, "_OpenWave", Qt::QueuedConnection, Q_ARG(QString, file.qString()),
                              Q_ARG(bool, last));
  };
  window.SetReading(true);
  (void)RunModalDialog(dialog);
  window.SetReading(false);
  // The callback refers to the dialog, which is destroyed before the sink because it was declared
  // later.
  sink.fileKept = nullptr;
  const TCdReadOutcome& outcome = task.Outcome();
  if (!outcome.Succeeded()) {
    if (outcome.error != ECdReadError::kCancelled)
      ReportCdImportError(outcome);
    // A failed or cancelled reading still returns true, since the result tells that the reading
    // ran and not that it succeeded. No montage is made from an incomplete set of files.
    return true;
  }
  if (kind == ECdExtractKind::kMontage) {
    // The result owns the montage until the project has accepted it. When InsertDoc refuses,
    // nothing is released and the montage is deleted with the result.
    TResult<std::unique_ptr<TMontage>> montage =
        CreateMontageFromCdTracks(sink.WrittenFiles(), plan.list, outcome, window.Disc(),
                                  settings.channelMask != TCdGrabbingSettings::kStereoMask);
    if (!montage) {
      if (!montage.Error().IsSilent())
        ExclamMessage(montage.Error().text);
    } else if (TProject::Instance().InsertDoc(montage.Value().get(), TDocManager::kVisible,
                                              TFilePlacement::DefaultValid(), 1)) {
      (void)montage.Value().release(); // the project's now
    }
  }
  return true;
}

QStringList RenumberTrackNames(const QStringList& names, const QString& pattern, bool before)
{
  int startDigit = 0, startParen = 0, endDigit = 0, endParen = 0;
  for (const QString& name : names) {
    // An empty name raises none of the counters, so none can reach the number of names, and then
    // nothing is trimmed from any name.
    if (name.isEmpty())
      continue;
    startDigit += name.front().isDigit();
    startParen += name.front() == QLatin1Char('(');
    endDigit += name.back().isDigit();
    endParen += name.back() == QLatin1Char(')');
  }
  const int count = names.size();
  const QString trimmed = QStringLiteral(" _()0123456789");
  // At least two digits, more when the count needs them: 9 names give 2 ("01"), 120 names give 3
  // ("001").
  const int digits = std::max(2, int(QString::number(std::max(count, 10)).size()));
  QStringList renamed;
  for (int row = 0; row < count; ++row) {
    QString name = names[row];
    // Trimming needs the mark on every name. "Track 01" and "Track 02" both end in a digit, so
    // they become "Track", and the pattern " (%s)" then gives "Track (01)" and "Track (02)". With
    // "Track 01" and "Outro" both stay whole. A name made of digits alone is trimmed to nothing,
    // which is why the loops test for empty.
    if (startDigit == count || startParen == count)
      while (!name.isEmpty() && trimmed.contains(name.front()))
        name.remove(0, 1);
    if (endParen == count || endDigit == count)
      while (!name.isEmpty() && trimmed.contains(name.back()))
        name.chop(1);
    const QString number = QString(pattern).replace(
        QStringLiteral("%s"), QStringLiteral("%1").arg(row + 1, digits, 10, QLatin1Char('0')));
    renamed << (before ? number + name : name + number);
  }
  return renamed;
}
