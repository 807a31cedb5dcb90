#include "gui/cd/import/CdTrackExtraction.h"

#include "engine/cd/import/CdSectorReaders.h"
#include "engine/cd/import/CdTrackFiles.h"
#include "engine/cd/import/CdTrackMontage.h"
#include "engine/cd/import/TImportTrackTask.h"
#include "engine/processing/DocumentPlaybackStart.h"
#include "foundation/core/TemporaryFolders.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/import/TCdGrabberWindow.h"
#include "gui/cd/import/TImportTrackProgressDialog.h"
#include "model/audio/TSampleFormat.h"
#include "model/cd/CdImportSettings.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

QString TrCd(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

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
  if (text.isEmpty())
    return;
  if (CdGrabbingSettings().audioOnEnd)
    QApplication::beep();
  ExclamMessage(text);
}

// The preview's file is played once it is read, then goes with its window.
void PlayPreview(const TFileName& file)
{
  TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(file);
  if (!opened)
    return;
  if (auto* wave = dynamic_cast<TWave*>(opened.Value()))
    (void)StartPlayingChannels(*wave, 0, (quint64(1) << wave->GetChannels().size()) - 1);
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
  window.TakeDriveChoice(false);
  if (window.RowCount() == 0 || !window.HasDrive())
    return false;
  TCdGrabbingSettings& settings = CdGrabbingSettings();
  settings.prerollMs = window.PrerollMs();
  settings.postrollMs = window.PostrollMs();
  std::vector<int> rows = window.SelectedRows();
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
  TFileName folder(window.DestinationFolder());
  if (preview) {
    folder = TFileName(GetTempPathNot(TFileName()));
  } else {
    settings.trackFolder = folder;
    if (!window.CheckDestinationFolder(!NamesOnly(kind)))
      return false;
  }
  TAudioFileFormatConfig format =
      kind == ECdExtractKind::kMontage || preview ? DefaultFormat() : window.OutputFormat();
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
  TCdExtractionPlan plan = PlanCdExtraction(window.Disc(), request);
  if (preview && !plan.names.empty())
    // A name of its own each time: an earlier preview may still be open.
    plan.names.front() = TFileName(
        QDir(folder.qString())
            .filePath(QStringLiteral("CD Preview %1.wav").arg(QDateTime::currentMSecsSinceEpoch())));
  if (names)
    for (const TFileName& name : plan.names)
      *names << name;
  if (NamesOnly(kind))
    return true;
  if (RefuseOpenFiles(plan.names))
    return false;

  TCdReadOptions options;
  options.trimSilence =
      (kind == ECdExtractKind::kSave || kind == ECdExtractKind::kDrop) && settings.trimSilence;
  options.ultraSafe = settings.UltraSafeActive() && !preview;
  options.ultraPasses = settings.ultraPasses;
  TCdTrackFileSink sink(format, plan.disc, plan.list, plan.names, settings.createPeakFile && !preview,
                        settings.titlesToMetadata);
  const ECdReadSecurity security = options.ultraSafe ? ECdReadSecurity::kSecure : ECdReadSecurity::kFast;
  TImportTrackTask task(plan.list, options,
                        MakeCdSectorReader(window.Drive(), CdReadSpeed(), window.MediumFlags(), security),
                        sink);
  const bool openAllowed = kind == ECdExtractKind::kSave;
  TImportTrackProgressDialog dialog(&window, task, openAllowed, preview);
  dialog.currentFile = [&sink] { return sink.CurrentFile(); };
  sink.fileKept = [&dialog](const TFileName& file, bool last) {
    QMetaObject::invokeMethod(&dialog, "_OpenWave", Qt::QueuedConnection, Q_ARG(QString, file.qString()),
                              Q_ARG(bool, last));
  };
  window.SetReading(true);
  (void)RunModalDialog(dialog);
  window.SetReading(false);
  sink.fileKept = nullptr;
  const TCdReadOutcome& outcome = task.Outcome();
  if (!outcome.Succeeded()) {
    if (outcome.error != ECdReadError::kCancelled && !preview)
      ReportCdImportError(outcome);
    return true;
  }
  if (preview) {
    const TFileNameList written = sink.WrittenFiles();
    if (!written.isEmpty())
      PlayPreview(written.front());
  } else if (kind == ECdExtractKind::kMontage) {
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
    if (name.isEmpty())
      continue;
    startDigit += name.front().isDigit();
    startParen += name.front() == QLatin1Char('(');
    endDigit += name.back().isDigit();
    endParen += name.back() == QLatin1Char(')');
  }
  const int count = names.size();
  const QString trimmed = QStringLiteral(" _()0123456789");
  const int digits = std::max(2, int(QString::number(std::max(count, 10)).size()));
  QStringList renamed;
  for (int row = 0; row < count; ++row) {
    QString name = names[row];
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
