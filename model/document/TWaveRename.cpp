// The audio-file document's answers to renaming, deleting and backing up
// its files: the audio file moves with its marker and peak files as one.
#include "foundation/core/TException.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/TSaveMode.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TWave.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TThreadControllerModel.h"
#include "model/document/TWaveRename.h"
#include "model/document/TWaveSaver.h"
#include "model/document/WaveCompanionFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileMoveSet.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {

// The playback engine reads the document's files on its own thread: it
// waits while they are closed, moved and opened again.
class TPlaybackFilesLock
{
public:
  TPlaybackFilesLock() { LockAudioFilePlayback(); }
  ~TPlaybackFilesLock() { UnlockAudioFilePlayback(); }
  TPlaybackFilesLock(const TPlaybackFilesLock&) = delete;
  TPlaybackFilesLock& operator=(const TPlaybackFilesLock&) = delete;
};

TFileName Absolute(const TFileName& name)
{
  return TFileName(QFileInfo(name.qString()).absoluteFilePath());
}

// The file reads from the name again (its peak files are opened anew when
// a view asks for them). Throws TException.
void Reopen(TAudioFile& file, EAudioFileKind kind, const TFileName& name, uint32_t mode)
{
  QMutexLocker lock(file.GetMutex());
  file.CloseFiles(false);
  file.OpenFile(kind, name, mode);
}

} // namespace

bool TWave::PrepareForRename()
{
  if (!TThreadControllerModel::Instance().ExistInstances().isEmpty())
    return false;
  if (IsBeingPlayed())
    StopPlayback();
  return true;
}

bool TWave::CanRenameFiles(bool)
{
  return m_fileCount != 2;
}

TStatus TWave::CanStartRename()
{
  const QStringList running = TThreadControllerModel::Instance().ExistInstances();
  if (!running.isEmpty())
    return TError{RenameRefusalWhileProcessesRun(running)};
  if (!CanRenameFiles(true))
    return TError{QCoreApplication::translate(
                      "TWave", "To rename these %1 files, you need to open each one in a separate window.")
                      .arg(2)};
  if (!PrepareForRename())
    return TError::Cancelled();
  return {};
}

TStatus TWaveRename::RenameAudioFile(TWave& document, const TFileName& newName, QList<TFileName>& oldNames,
                                     QList<TFileName>& newNames, int fileIndex)
{
  TAudioFile* file = fileIndex == 1 ? (document.GetFileCount() == 2 ? document.GetSecondFile() : nullptr)
                                    : document.GetMainFile();
  const TFileName target = Absolute(newName);
  if (!file || target.IsEmpty())
    return TError{QCoreApplication::translate("QFile", "The file \"%1\" could not be renamed.")
                      .arg(document.GetFileName(fileIndex).qString())};
  if (TStatus busy = document.CanBeProcessed(); !busy)
    return busy;
  // A decoded document reads a copy: only the file the user named moves,
  // with its marker file; the copy and its peaks keep their names.
  const bool decoded = document.IsDecoded() || file->IsCachedCopy();
  // The file's own name, whatever extension the new name has: the file the
  // document reads is the one that moves.
  const TFileName current = Absolute(decoded ? document.GetFileName(fileIndex) : file->GetFileName());

  TFileMoveSet moves;
  moves.Add(current, target, false);
  RenameCompanion(moves, TMarkerCompanionFile::CompanionName(current),
                  TMarkerCompanionFile::CompanionName(target), true);
  if (!decoded) {
    const QList<TFileName> oldPeaks = PeakFileNamesOf(current);
    const QList<TFileName> newPeaks = PeakFileNamesOf(target);
    for (int i = 0; i < oldPeaks.size(); ++i)
      RenameCompanion(moves, oldPeaks[i], newPeaks[i], true);
  }

  TPlaybackFilesLock engine;
  QMutexLocker lock(document.GetMutex());
  // The open file keeps reading while it moves: a rename that fails leaves
  // the document reading exactly what it read.
  const EAudioFileKind kind = file->GetKind();
  const uint32_t mode = file->GetFile() ? file->GetFile()->GetMode() : TAudioFile::kModeSampleAccess;
  if (TStatus moved = moves.Run(); !moved)
    return moved;
  if (!decoded) {
    if (TStatus reopened = ResultOf(QString(), [&] { Reopen(*file, kind, target, mode); }); !reopened) {
      moves.Undo();
      TError failure = std::move(reopened).Error();
      if (TStatus back = ResultOf(QString(), [&] { Reopen(*file, kind, current, mode); }); !back)
        failure.text += QStringLiteral("\n\n") + back.Error().text;
      return failure;
    }
  }
  moves.Commit();
  oldNames << moves.MovedFrom();
  newNames << moves.MovedTo();
  return {};
}

bool TWave::DoRenameAs(const TFileName& newName, QList<TFileName>& oldNames, QList<TFileName>& newNames,
                       int fileIndex)
{
  return TWaveRename::RenameAudioFile(*this, newName, oldNames, newNames, fileIndex).IsOk();
}

TStatus TWave::RenameFiles(const TFileName& newName, QList<TFileName>& oldNames, QList<TFileName>& newNames)
{
  const TFileName oldName = GetFileName();
  TStatus moved = TWaveRename::RenameAudioFile(*this, newName, oldNames, newNames, 0);
  if (moved)
    NotifyFileRenamed(oldName, Absolute(newName));
  return moved;
}

bool TWave::NotifyFileRenamed(const TFileName& oldName, const TFileName& newName)
{
  const TFileName old = Absolute(oldName);
  bool ours = Absolute(GetFileName()) == old;
  for (TAudioFile* file : {m_mainFile, m_fileCount == 2 ? m_secondFile : nullptr})
    ours |= file && Absolute(file->GetFileName()) == old;
  if (!ours)
    return false;
  m_media.Changes().PostFileNameChanged(oldName, newName);
  return true;
}

void TWave::UpdateAfterSuccesfulSaving(const TFileName& name, const TFileFormat* format,
                                       const TSaveMode& mode)
{
  const TFileName oldName = GetFileName();
  TAudioObject::UpdateAfterSuccesfulSaving(name, format, mode);
  const auto* preset = dynamic_cast<const TAudioFileFormatConfig*>(format);
  // Raw files hold no metadata to read back.
  if (preset && TWaveSaver::TakesSavedFormat(*this, mode.kind, *preset) && preset->FileType() != 1 &&
      preset->FileType() != 2) {
    const QStringList written = name.qString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // A written file whose metadata does not read back leaves the
    // document's own, which the file was written from.
    if (!written.isEmpty())
      (void)TWaveRename::TakeMetadataOfFile(*this, TFileName(written.first()));
  }
  emit SignalMetadataChanged();
  if (mode.kind != TSaveMode::kSaveAs || oldName.IsEmpty() || Absolute(oldName) == Absolute(name))
    return;
  NotifyRenamedAfterSaving(this, oldName, name);
  m_media.Changes().PostFileNameChanged(oldName, name);
}

void TWave::NotifyRenamedAfterSaving(TDocument*, const TFileName& oldName, const TFileName& newName)
{
  if (oldName == newName)
    return;
  TDocManager::Instance().OnRenamedFile1({oldName}, {newName});
}

bool TWaveRename::TakeMetadataOfFile(TWave& document, const TFileName& name)
{
  TAudioFile written;
  // The file was written and the document has it: when it does not read back,
  // what is shown of its metadata stays the preset's.
  if (!written.OpenToProbe(name))
    return false;
  document.GetFileType().properties.SetMetadata(written.GetFileType().properties.GetMetadata());
  document.MetadataMemo().ForgetAll();
  return true;
}

bool TWave::IsDeletable(bool flag, QList<TFileName>* files)
{
  if (!TAudioObject::IsDeletable(flag, files))
    return false;
  if (!files)
    return true;
  QList<TFileName> all;
  for (const TFileName& name : *files) {
    all << name << PeakFileNamesOf(name);
    TFileName markers = name;
    markers.SetExtension(QStringLiteral("mrk"));
    all << markers;
  }
  *files = all;
  return true;
}

bool TWave::GetBackupFileList(QList<TFileName>& files, bool flag1, bool flag2)
{
  if (!TAudioObject::GetBackupFileList(files, flag1, flag2))
    return false;
  const QList<TFileName> audioFiles = files;
  for (const TFileName& name : audioFiles)
    if (const TFileName markers = GetMarkerFileName(name, true); !markers.IsEmpty())
      files.append(markers);
  return true;
}

bool TWaveRename::HasAudioFileExtension(const TFileName& name)
{
  return IsKnownExtension(name.GetExtension());
}

int TWaveRename::OpenPeakFiles(TWave& document, int peakKind)
{
  if (!document.HasUserFileName())
    return 16;
  const EPeakFileKind kind = peakKind == 2 ? EPeakFileKind::kMontage : EPeakFileKind::kAudioFile;
  for (TAudioFile* file :
       {document.GetMainFile(), document.GetFileCount() == 2 ? document.GetSecondFile() : nullptr})
    if (file && file->OpenPeakFile(kind, false, nullptr, (&document)) < 1)
      return 4;
  return 16;
}
