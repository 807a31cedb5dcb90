/*
 * Builds data volumes in memory and hands them to a disc image or a recorder. The list below owns
 * the volumes; callers hold bare pointers, which are looked up in the list before they are used. A
 * volume starts in tk_newvol or, for a session on a recorder's disc, in tk_session; tk_newdir and
 * tk_copy then add entries in the folder tk_cd has chosen. Writing needs a track, which tk_newtrk
 * adds and a session's volume has from the start. Writing and verifying work on a copy of the
 * session, so the volume can be used again afterwards.
 */
#include "engine/cd/devo/DevoDataVolumes.h"

#include "engine/cd/devo/DevoIsoImageFile.h"
#include "engine/cd/devo/DevoIsoVerify.h"
#include "engine/cd/devo/DevoKitCalls.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

struct TDevoVolume
{
  QString name;
  uint32_t blocks = 0;
  bool hasTrack = false;
  QString current; // the current folder's path on the volume, "" at the top
  // Entries hold full paths, and one without a source file is a folder. A folder has to be added
  // before tk_cd can enter it, so it stands ahead of what it contains.
  TDevoDataSession session;

  // At the top "a.txt" stays "a.txt"; in "Music/Live" it becomes "Music/Live/a.txt". The parameter
  // hides the volume's own name here.
  QString PathOf(const QString& name) const { return current.isEmpty() ? name : current + '/' + name; }
  // Files and folders share one set of paths, compared exactly, so "Readme" and "README" can stand
  // side by side.
  bool Holds(const QString& path) const
  {
    return std::any_of(session.entries.begin(), session.entries.end(),
                       [&path](const TDevoVolumeEntry& entry) { return entry.discPath == path; });
  }
  bool HoldsFolder(const QString& path) const
  {
    return std::any_of(session.entries.begin(), session.entries.end(),
                       [&path](const TDevoVolumeEntry& entry) {
                         return entry.discPath == path && entry.sourceFile.isEmpty();
                       });
  }
};

namespace {

struct TVolumes
{
  std::mutex lock;
  // Held by pointer so that a volume's address, which the caller keeps, stays the same when the
  // vector grows.
  std::vector<std::unique_ptr<TDevoVolume>> volumes;
};

TVolumes& Volumes()
{
  static TVolumes volumes;
  return volumes;
}

// Compares addresses without following the pointer, so a null or deleted one is simply not found.
// It takes the lock itself, so a caller must not hold it already.
bool Known(TDevoVolume* volume)
{
  std::lock_guard guard(Volumes().lock);
  return std::any_of(Volumes().volumes.begin(), Volumes().volumes.end(),
                     [volume](const std::unique_ptr<TDevoVolume>& held) { return held.get() == volume; });
}

uint16_t Refuse(TDevoStatus* status, EDevoError code, const QString& message)
{
  return DevoAnswer(status, {code, message});
}

// The checks of the calls on a volume.
bool VolumeAllowed(uint16_t word, TDevoStatus* status, TDevoVolume* volume)
{
  if (!DevoCallAllowed(word, status))
    return false;
  if (!Known(volume)) {
    Refuse(status, EDevoError::kBadArgument, QStringLiteral("The volume is not known."));
    return false;
  }
  return true;
}

// A name of one element, as a folder or file of the volume takes it.
bool IsElement(const QString& name)
{
  // Paths are joined with '/' and cut there again, so a slash inside a name would add a level that
  // no tk_newdir made.
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool WrittenWhole(TDevoStatus* status, TDevoVolume* volume)
{
  if (volume->hasTrack)
    return true;
  Refuse(status, EDevoError::kBadArgument, QStringLiteral("The volume “%1” has no track.").arg(volume->name));
  return false;
}

TDevoDataSession SessionOf(const TDevoVolume& volume)
{
  TDevoDataSession session = volume.session;
  // The volume keeps its name beside the session, so the name is filled in on the copy.
  session.volumeName = volume.name;
  return session;
}

} // namespace

// Deletes every volume of that name, as names may repeat, and answers 1 even when none matched.
// Later calls no longer know the pointers to the deleted volumes.
uint16_t tk_delvol_byname(uint16_t word, TDevoStatus* status, const uint32_t* name, int flags)
{
  if (!DevoCallAllowed(word, status))
    return 0;
  const QString wanted = DevoFromWide(name);
  std::lock_guard guard(Volumes().lock);
  auto& volumes = Volumes().volumes;
  volumes.erase(std::remove_if(
                    volumes.begin(), volumes.end(),
                    [&wanted](const std::unique_ptr<TDevoVolume>& volume) { return volume->name == wanted; }),
                volumes.end());
  return 1;
}

TDevoVolume* tk_newvol(uint16_t word, TDevoStatus* status, const uint32_t* name, uint32_t blocks, int flags)
{
  if (!DevoCallAllowed(word, status))
    return nullptr;
  const QString text = DevoFromWide(name);
  if (text.isEmpty() || blocks == 0) {
    Refuse(status, EDevoError::kBadArgument, QStringLiteral("A volume needs a name and a size."));
    return nullptr;
  }
  auto volume = std::make_unique<TDevoVolume>();
  volume->name = text;
  volume->blocks = blocks;
  // The lock is held up to the return, so back() is still the volume just added.
  std::lock_guard guard(Volumes().lock);
  Volumes().volumes.push_back(std::move(volume));
  return Volumes().volumes.back().get();
}

TDevoVolume* tk_session(uint16_t word, TDevoStatus* status, int first, int second, int lastTrack, int fourth,
                        int fifth, int mode, const uint32_t* name, TDevoCdr* cdr)
{
  if (!DevoCallAllowed(word, status))
    return nullptr;
  const QString text = DevoFromWide(name);
  if (text.isEmpty()) {
    Refuse(status, EDevoError::kBadArgument, QStringLiteral("A volume needs a name."));
    return nullptr;
  }
  TDevoDrive* drive = DevoRecorderDrive(word, status, cdr);
  if (!drive)
    return nullptr;
  // The drive, not the caller, says where the session begins; when it cannot, no volume is added
  // to the list.
  uint32_t start = 0;
  if (const TDevoFailure failure = drive->NextSessionStart(start); failure.IsFailure()) {
    DevoAnswer(status, failure);
    return nullptr;
  }
  auto volume = std::make_unique<TDevoVolume>();
  volume->name = text;
  volume->hasTrack = true; // a session's volume is its one data track
  volume->session.startBlock = start;
  std::lock_guard guard(Volumes().lock);
  Volumes().volumes.push_back(std::move(volume));
  return Volumes().volumes.back().get();
}

uint16_t tk_newtrk(uint16_t word, TDevoStatus* status, TDevoVolume* volume, int first, int second, int mode,
                   int count, void* reserved)
{
  if (!VolumeAllowed(word, status, volume))
    return 0;
  // This also refuses each volume made by tk_session, which has its track from the start.
  if (volume->hasTrack)
    return Refuse(status, EDevoError::kBadArgument, QStringLiteral("The volume has its track already."));
  volume->hasTrack = true;
  return 1;
}

uint16_t tk_newdir(uint16_t word, TDevoStatus* status, TDevoVolume* volume, const uint32_t* name)
{
  if (!VolumeAllowed(word, status, volume))
    return 0;
  const QString text = DevoFromWide(name);
  if (!IsElement(text))
    return Refuse(status, EDevoError::kBadArgument, QStringLiteral("“%1” is no folder name.").arg(text));
  const QString path = volume->PathOf(text);
  if (volume->Holds(path))
    return Refuse(status, EDevoError::kBadArgument,
                  QStringLiteral("“%1” is on the volume already.").arg(path));
  // The empty source marks a folder. The current folder does not change until tk_cd is called.
  volume->session.entries.push_back({path, QString()});
  return 1;
}

uint16_t tk_cd(uint16_t word, TDevoStatus* status, TDevoVolume* volume, const uint32_t* name)
{
  if (!VolumeAllowed(word, status, volume))
    return 0;
  const QString text = DevoFromWide(name);
  if (text == QLatin1String("..")) {
    if (volume->current.isEmpty())
      return Refuse(status, EDevoError::kBadArgument, QStringLiteral("The top of the volume has no parent."));
    // From "Music/Live" the cut is 5 and leaves "Music"; from "Music" there is no slash, the cut
    // is -1 and the volume is back at its top.
    const int cut = volume->current.lastIndexOf(QLatin1Char('/'));
    volume->current = cut < 0 ? QString() : volume->current.left(cut);
    return 1;
  }
  const QString path = volume->PathOf(text);
  // IsElement keeps out a path such as "Music/Live", which HoldsFolder alone would find from the
  // top.
  if (!IsElement(text) || !volume->HoldsFolder(path))
    return Refuse(status, EDevoError::kBadArgument, QStringLiteral("There is no folder “%1”.").arg(path));
  volume->current = path;
  return 1;
}

uint16_t tk_copy(uint16_t word, TDevoStatus* status, TDevoVolume* volume, const uint32_t* path)
{
  if (!VolumeAllowed(word, status, volume))
    return 0;
  const QString source = DevoFromWide(path);
  const QFileInfo info(source);
  // Tested before isFile, which follows a link and would accept one that points to a regular file.
  if (info.isSymLink())
    return Refuse(status, EDevoError::kBadArgument,
                  QStringLiteral("A symbolic link (alias or shortcut) has been found. It was not imported.") +
                      QStringLiteral(" (“%1”)").arg(source));
  if (!info.isFile())
    return Refuse(status, EDevoError::kBadArgument,
                  QStringLiteral("The file “%1” does not exist or is not a regular file.").arg(source));
  // Only the file's own name goes onto the volume, so "x/a.txt" and "y/a.txt" cannot both go into
  // one folder.
  const QString discPath = volume->PathOf(info.fileName());
  if (volume->Holds(discPath))
    return Refuse(status, EDevoError::kBadArgument,
                  QStringLiteral("“%1” is on the volume already.").arg(discPath));
  // Only the path is noted and nothing is read yet, so the source has to stay in place until the
  // volume has been written and verified.
  volume->session.entries.push_back({discPath, source});
  return 1;
}

uint16_t tk_physvol(uint16_t word, TDevoStatus* status, TDevoVolume* volume, const char* imagePath, int a,
                    int b, int c, int d, int e)
{
  // The order matters: WrittenWhole reads the volume, which VolumeAllowed must first have found in
  // the list.
  if (!VolumeAllowed(word, status, volume) || !WrittenWhole(status, volume))
    return 0;
  return DevoAnswer(status,
                    WriteDevoIsoImageFile(SessionOf(*volume), QString::fromUtf8(imagePath ? imagePath : ""),
                                          DevoKitWorkContext()));
}

uint16_t tk_writecd_handle(uint16_t word, TDevoStatus* status, int reserved, TDevoVolume* volume, int test,
                           TDevoCdr* cdr)
{
  if (!VolumeAllowed(word, status, volume) || !WrittenWhole(status, volume))
    return 0;
  TDevoDrive* drive = DevoRecorderDrive(word, status, cdr);
  if (!drive)
    return 0;
  return DevoAnswer(status, drive->WriteData(SessionOf(*volume), test != 0, DevoKitWorkContext()));
}

uint16_t tk_verifyvol(uint16_t word, TDevoStatus* status, TDevoVolume* volume, const char* imagePath,
                      TDevoCdr* cdr)
{
  if (!VolumeAllowed(word, status, volume))
    return 0;
  // An image path goes before the recorder: the image is compared from block 0 and cdr is not
  // looked at.
  if (imagePath && *imagePath)
    return DevoAnswer(status, VerifyDevoDataSession(SessionOf(*volume), 0,
                                                    DevoImageFileBlocks(QString::fromUtf8(imagePath)),
                                                    DevoKitWorkContext()));
  TDevoDrive* drive = DevoRecorderDrive(word, status, cdr);
  if (!drive)
    return 0;
  const auto read = [drive](uint32_t block, uint32_t count, uint8_t* into) {
    return !drive->ReadData(block, count, into).IsFailure();
  };
  // For a disc the start comes from the drive's last data session, not from the volume's own
  // startBlock.
  return DevoAnswer(status, VerifyDevoDataSession(SessionOf(*volume), drive->LastDataSessionStart(), read,
                                                  DevoKitWorkContext()));
}

uint16_t tk_delvol(uint16_t word, TDevoStatus* status, TDevoVolume* volume, int flags)
{
  if (!VolumeAllowed(word, status, volume))
    return 0;
  // VolumeAllowed has let go of the lock by now, so taking it here does not block on itself.
  std::lock_guard guard(Volumes().lock);
  auto& volumes = Volumes().volumes;
  // Matches by address, so another volume of the same name stays, unlike in tk_delvol_byname.
  volumes.erase(
      std::remove_if(volumes.begin(), volumes.end(),
                     [volume](const std::unique_ptr<TDevoVolume>& held) { return held.get() == volume; }),
      volumes.end());
  return 1;
}

int DevoVolumeCount()
{
  std::lock_guard guard(Volumes().lock);
  return int(Volumes().volumes.size());
}
