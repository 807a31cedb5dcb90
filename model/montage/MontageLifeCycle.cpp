#include "model/montage/MontageLifeCycle.h"

#include "framework/appkit/TSaveMode.h"
#include "model/audio/TAbstractMedia.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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

} // namespace

bool IsMontageBackupFile(const TFileName& file)
{
  const QFileInfo info(file.qString());
  return info.dir().dirName().compare(QLatin1String("Backup.mon"), Qt::CaseInsensitive) == 0 &&
         info.fileName().contains(QLatin1String("_#"));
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

void SaveWhileClosing(TMontage& montage)
{
  TMontageFlags& flags = montage.Flags();
  if (!flags.loaded || !flags.userDocument || flags.closing)
    return;
  QMutexLocker lock(montage.GetMutex());
  if (!montage.HasUserFileName() || montage.HasUnsavedChanges())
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

TStatus TMontageDocument::CanCloseDocument(int mode, bool flag)
{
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
  const int saveMode = MontageSaveMode(mode);
  TStatus saved = montage.Save(destination, saveMode, false);
  if (saved && saveMode != 6) {
    CommitClipMedia(montage);
    montage.Flags().userDocument = true;
  }
  return saved;
}
