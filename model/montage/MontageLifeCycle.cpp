#include "model/montage/MontageLifeCycle.h"

#include "framework/appkit/TSaveMode.h"
#include "model/audio/TAbstractMedia.h"
#include "model/file/TAudioFileLog.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMutexLocker>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Montage", text);
}

// The framework's save kinds in the montage file's save modes: a new name
// has nothing to back up, and a copy leaves the montage's saved state alone.
int MontageSaveMode(const TSaveMode& mode)
{
  switch (mode.kind) {
  case TSaveMode::kSaveAs:
    return 2;
  case TSaveMode::kSaveCopy:
  case TSaveMode::kExport:
    return 6;
  default:
    return 1;
  }
}

// A "{name}" file in the montage's data folder.
bool IsDataFolderFile(const TMontage& montage, const TFileName& file)
{
  if (file.IsEmpty() || !montage.HasUserFileName())
    return false;
  const QFileInfo info(file.qString());
  const QFileInfo folder(
      ResolveBracedName(QStringLiteral("{x}"), montage.GetFileName(), montage.GetProperties().dataFolder)
          .qString());
  return IsBracedString(info.completeBaseName()) && info.absolutePath() == folder.absolutePath();
}

} // namespace

bool IsMontageBackupFile(const TFileName& file)
{
  const QFileInfo info(file.qString());
  return info.dir().dirName().compare(QLatin1String("Backup.mon"), Qt::CaseInsensitive) == 0 &&
         info.fileName().contains(QLatin1String("_#"));
}

TResult<QList<TFileName>> MontageBackupFiles(const TMontage& montage, bool sameFolder, bool reportProblems)
{
  if (!montage.HasUserFileName()) {
    TError error;
    error.text = Tr("The Audio Montage has not been saved yet.");
    return error;
  }
  QList<TFileName> files{montage.GetFileName()};
  QList<TFileName> played;
  montage.UsedFiles().CollectBackupFiles(played);
  for (const TFileName& file : played)
    if (!files.contains(file))
      files.append(file);
  bool unsaved = false;
  for (const auto& entry : montage.UsedFiles())
    if (entry->reference.HasSharedMedium() && montage.UsedFiles().UsesMediaReference(*entry) &&
        entry->reference.GetMedia()->HasChanges())
      unsaved = true;
  // The marker files of the files listed, after all of them.
  const QList<TFileName> listed = files;
  for (const TFileName& file : listed) {
    TFileName markers = file;
    markers.SetExtension(QStringLiteral("mrk"));
    if (markers != file && QFileInfo(markers.qString()).isFile() && !files.contains(markers))
      files.append(markers);
  }
  if (!reportProblems)
    return files;
  if (unsaved) {
    TError error;
    error.text =
        Tr("This Audio Montage contains one or more files that are not saved.\nPlease save all these "
           "files then try again.");
    return error;
  }
  if (sameFolder) {
    const QDir folder = QFileInfo(montage.GetFileName().qString()).absoluteDir();
    for (const TFileName& file : files) {
      const QString relative = folder.relativeFilePath(QFileInfo(file.qString()).absoluteFilePath());
      if (relative.isEmpty() || relative.contains(QLatin1String(".."))) {
        TError error;
        error.text = Tr("To be able to save the %1, all files to which it refers must be located in the same "
                        "folder (or in one or more subfolders).")
                         .arg(Tr("Audio Montage")) +
                     QStringLiteral("\n\n\"%1\"\n\"%2\"").arg(montage.GetFileName().qString(), relative);
        return error;
      }
    }
  }
  return files;
}

bool TMontageDocument::GetBackupFileList(QList<TFileName>& files, bool flag1, bool flag2)
{
  const TResult<QList<TFileName>> own = MontageBackupFiles(Self(), flag1, flag2);
  if (!own)
    return false;
  for (const TFileName& file : own.Value())
    if (!files.contains(file))
      files.append(file);
  return true;
}

bool CanAddMontageToFileHistory(const QList<TFileName>& files)
{
  if (files.isEmpty())
    return false;
  const QString extension = files.first().GetExtension();
  return extension.compare(QLatin1String("clip"), Qt::CaseInsensitive) != 0 &&
         extension.compare(QLatin1String("cli"), Qt::CaseInsensitive) != 0;
}

TStatus MontageCanBeSaved(const TMontage& montage)
{
  for (const TClip* clip : montage.Clips()) {
    const TAbstractMedia* medium = clip->GetMediaReference().GetMedia();
    if (medium && medium->IsSharedMedia() && medium->IsUntitled())
      return TError{Tr("This Audio Montage is referencing some untitled Audio Files. You need to save these "
                       "files before saving the Audio Montage.")};
  }
  return {};
}

void CommitClipMedia(TMontage& montage)
{
  for (TClip* clip : montage.Clips())
    if (TAbstractMedia* medium = clip->MediaReference().GetMedia())
      medium->SetCreatedForMontage(false);
}

std::unique_ptr<TMontage> CreateSibling(const TMontage& montage, int mode)
{
  auto sibling = std::make_unique<TMontage>(montage, nullptr);
  if (mode == 2)
    sibling->ReplaceContent(montage, kCopyAllClips, nullptr, true, false, nullptr, true, true);
  else
    sibling->ReplaceContent(montage, kCopyNothing, nullptr, false, false, nullptr, false, false);
  sibling->Flags().loaded = true;
  return sibling;
}

std::unique_ptr<TMontage> CreateCopy(const TMontageCopyRequest& request)
{
  auto copy = std::make_unique<TMontage>(*request.source, request.owner);
  copy->ReplaceContent(*request.source, request.copyMode, request.oneClip, request.keepMarkers,
                       request.rememberSource, request.options, request.keepTrackEffects,
                       request.keepOutputEffects);
  copy->Flags().loaded = true;
  return copy;
}

void KeepDataFolderFilesInTheLog(TMontage& montage)
{
  QMutexLocker lock(montage.GetMutex());
  bool handled = false;
  for (const auto& entry : montage.UsedFiles()) {
    const TMediaReference& reference = entry->reference;
    if (reference.GetMediaType() != EMediaType::kAudio || !reference.HasSharedMedium())
      continue;
    const TFileName file = reference.GetMedia()->GetMediaFileName();
    if (!IsDataFolderFile(montage, file))
      continue;
    if (montage.UsedFiles().UsesMediaReference(*entry))
      UnlogFile(file, false);
    else if (reference.GetMedia()->IsCreatedForMontage())
      LogFileForDeletion(file, false);
    else
      continue;
    handled = true;
  }
  if (handled)
    SaveAudioFileLog();
}

void FlushOpenPluginStates(TMontage& montage)
{
  montage.Changes().Post(EMontageChange::kOpenPluginStatesWanted);
}

void SaveWhileClosing(TMontage& montage)
{
  TMontageFlags& flags = montage.Flags();
  if (!flags.loaded || !flags.userDocument || flags.closing)
    return;
  QMutexLocker lock(montage.GetMutex());
  // Only a montage marked changed while it has no unsaved changes is written
  // again. The changed mark is one of a montage's unsaved changes, so a
  // montage the user did not save keeps its file as it is, bytes and date:
  // a view change goes into the file with the user's next save. (Written
  // at the end of a run, the file would also lose what the audio files
  // closed before it told, their lengths.)
  if (!montage.HasUserFileName() || !montage.GetChangedStatus() || montage.HasUnsavedChanges())
    return;
  const TFileName file = montage.GetFileName();
  flags.noBackupOnSave = true;
  if (!IsMontageBackupFile(file))
    (void)montage.Save(file, kMontageSaveWhileClosing, true); // a failure does not stop the close
  flags.noBackupOnSave = false;
}

// --- the document answers ------------------------------------------------------

TMontage& TMontageDocument::Self()
{
  return static_cast<TMontage&>(*this);
}

const TMontage& TMontageDocument::Self() const
{
  return static_cast<const TMontage&>(*this);
}

bool TMontageDocument::HasUnsavedChanges() const
{
  return Self().IsMontageModified();
}

bool TMontageDocument::CanAddToFileHistory() const
{
  return CanAddMontageToFileHistory(GetFileNameList());
}

QString TMontageDocument::GetPreferredFolder() const
{
  const TMontage& montage = Self();
  // Case-insensitive keys, each with the folder as first met and its count.
  QMap<QString, QPair<QString, int>> folders;
  for (const auto& entry : montage.UsedFiles()) {
    const TMediaReference& reference = entry->reference;
    if (IsBracedName(reference) || !montage.UsedFiles().UsesMediaReference(*entry))
      continue;
    const TFileName file =
        reference.HasSharedMedium() ? reference.GetMedia()->GetMediaFileName() : reference.GetFileName();
    if (file.IsEmpty() || IsDataFolderFile(montage, file))
      continue;
    const QString folder = QFileInfo(file.qString()).absolutePath();
    auto& counted = folders[folder.toCaseFolded()];
    if (counted.first.isEmpty())
      counted.first = folder;
    ++counted.second;
  }
  QString best;
  int most = 0;
  for (const auto& [folder, count] : folders)
    if (count > most && QFileInfo(folder).isDir()) {
      best = folder;
      most = count;
    }
  return best;
}

TStatus TMontageDocument::CanCloseDocument(int mode, bool flag)
{
  // Rendering or another pass reads the clips: they stay until it ends.
  if (IsBeingProcessed())
    return TError{
        Tr("You cannot close %1 while it is still being processed.").arg(GetTitle(kTitleDecorated))};
  // A save the question leads to stores what the open editors show.
  FlushOpenPluginStates(Self());
  TMontageFlags& flags = Self().Flags();
  flags.savedSinceOpening = false;
  TStatus answer = IMontage::CanCloseDocument(mode, flag);
  if (answer && flags.savedSinceOpening)
    flags.closing = true;
  return answer;
}

TStatus TMontageDocument::SaveToFile(const TFileFormat*, const TFileName& destination, TSaveMode& mode,
                                     BExitContext)
{
  TMontage& montage = Self();
  if (TStatus savable = MontageCanBeSaved(montage); !savable)
    return savable;
  FlushOpenPluginStates(montage);
  const int saveMode = MontageSaveMode(mode);
  TStatus saved = montage.Save(destination, saveMode, false);
  if (!saved)
    return saved;
  // A copy on disk plays the files too: they are no longer only the
  // changes' to throw away.
  CommitClipMedia(montage);
  if (saveMode != 6)
    montage.Flags().userDocument = true;
  return saved;
}
