#pragma once

#include "foundation/base/files/FFileStream.h"
#include "foundation/base/files/FFileSystem.h"
#include "foundation/base/files/FileSystemChange.h"

#include <atomic>
#include <cstdint>

class CmContainer;
class FFileType;
class FNPath;

// Takes every change of the native file system, with its one reference,
// for later delivery: the messaging layer above posts it and hands it back
// to FNFileSystem::handleChange. Called on the thread of the change.
class IFileSystemChangeRouter
{
public:
  virtual ~IFileSystemChangeRouter() = default;
  virtual void routeChange(FileSystemChange* change) = 0;
};

// The native file system of the older layer, one object per process. Its
// operations take native paths (other path objects are refused) and work
// on their UTF-8 POSIX texts; reading operations on paths inside mounted
// archives go to the archive's own file system. Changes it makes on disk (files written,
// folders made, items removed, moved or renamed) are announced through the
// change router that the messaging layer above connects.
class FNFileSystem : public FFileSystem
{
  FOBJECT_CLASS(FNFileSystem, FFileSystem)

public:
  // Change kinds.
  static constexpr std::int32_t kChangeWritten = 1;
  static constexpr std::int32_t kChangeRemoved = 2;
  static constexpr std::int32_t kChangeRenamed = 4;
  static constexpr std::uint32_t kNoCreator = 0x003F3F3F;
  static constexpr std::int32_t kStdioBuffer = 16384;
  static constexpr std::int32_t kMaxNameLength = 1024;

  static FNFileSystem& instance();

  // The process's object: counting does nothing.
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  CmObject* clone() const override;

  FStream* openWrite(FPath* path, std::int32_t mode, std::int32_t* errorOut) override;
  FStream* openRead(FPath* path, std::int32_t mode, std::int32_t* errorOut) override;
  bool closeStream(FStream* stream) override;
  bool removeFile(FPath* path) override;
  bool exists(FPath* path) override;
  bool rename(FPath* path, const char16_t* newName) override;
  bool move(FPath* source, FPath* destination, bool updateSource) override;
  bool createFolder(FPath* path) override;
  bool setCurrentFolder(FPath* path) override;
  bool getVolumeName(FPath* path, String& name) override;
  bool removeFolder(FPath* path, bool recursive) override;
  // The content modification and creation times in local time; a file
  // system without creation times gives the status change time.
  bool getDates(FPath* path, CmTime* modified, CmTime* created) override;
  std::int64_t getFileSize(FPath* path) override;
  std::int64_t getStreamSize(FStream* stream) override;
  bool makeLegalName(String& name, char16_t replacement, bool trim) override;
  bool isWritable(FPath* path) override;
  bool setWritable(FPath* path, bool writable) override;
  FFileIterator* newIterator(FPath* folder, bool resolveAliases) override;
  bool isVirtual(FPath* path) override;

  // Into a folder, a copy keeps the source's name. The copy's path, or null.
  virtual FPath* copyFile(FPath* source, FPath* destination, ProgressReporter* reporter, bool overwrite);
  // Makes below the target the folder chains found below the root, without
  // files; false when a folder's chain does not lead back to the root.
  virtual bool copyFolderStructure(FPath* root, FPath* target);
  // Copies the files and, while depth is -1 or above 0, the sub-folders.
  virtual bool copyFolder(FPath* source, FPath* destination, std::int32_t depth, bool overwrite);
  // Removes every empty folder below; false when any file was met.
  virtual bool removeEmptyFolders(FPath* folder);
  virtual bool isEmptyFolder(FPath* folder);
  // Into the user's trash; an item of the same name there makes the item
  // take a time-stamped name first (numbered when that is taken too).
  virtual bool moveToTrash(FPath* path);
  // Gives the file the type and its extension; the rename's result.
  virtual bool changeFileType(FPath* path, const FFileType& type);
  virtual bool folderExists(FPath* path);
  // Every item of that name in the folder and below, as new paths.
  virtual bool findFiles(const char16_t* name, FPath* folder, CmContainer& result);
  // Takes the exact case of the name as the folder holds it.
  virtual bool fixNameCase(FPath* path);
  // 1 "Bytes", 2 "KB", 3 "MB", other "GB" as the largest unit.
  virtual bool formatFileSize(FPath* path, String& text, std::int32_t largestUnit);
  // Volume kinds.
  static constexpr std::int32_t kVolumeHidden = 0;
  static constexpr std::int32_t kVolumeHarddisk = 2;
  static constexpr std::int32_t kVolumeRemovable = 4;
  static constexpr std::int32_t kVolumeNetwork = 32;
  static constexpr std::int32_t kVolumeArchive = 64;
  // From the mount table: network file systems, removable media below
  // /media or /run/media, pseudo file systems hidden (0), other disks.
  virtual std::int32_t getVolumeKind(FPath* path);
  // "Harddisk", "Removable Drive", "Compact Disc", "Network Drive"; null
  // for other kinds.
  virtual const char16_t* getVolumeKindName(std::int32_t kind);
  // The mount point holding the item, as a new folder path.
  virtual FNPath* getVolumeRoot(FPath* path);
  // Adds the mount points whose kind is in the mask (0x80000000: the
  // hidden ones) as new folder paths; answers 0.
  virtual std::int32_t getVolumes(CmContainer& result, std::uint32_t mask);
  // 0 free bytes when the volume cannot be asked.
  virtual bool getFreeSpace(FPath* path, std::int64_t& freeBytes, std::int64_t* totalBytes);
  virtual bool isHidden(FPath* path);
  virtual bool isNative() { return true; }
  virtual bool isAbsolute(FPath* path);
  virtual bool isRootText(const char16_t* text);
  virtual bool allowsDirectAccess(FPath* path);
  virtual void setDefaultCreator(std::uint32_t code) { m_defaultCreator = code; }
  virtual std::uint32_t getDefaultCreator() { return m_defaultCreator; }
  virtual void notifyChange(std::int32_t kind, FPath* path, FPath* other);
  // Hands a change to the listeners; on the thread that delivers messages.
  std::int32_t handleChange(const FileSystemChange& change);
  ChangeListenerList& changeListeners() { return m_listeners; }
  // Where the changes go from now on; null, the start, announces none and
  // makes none. The router must outlive its routing.
  void routeChangesTo(IFileSystemChangeRouter* router) { m_router.store(router); }

  // The trash folder of the user ($XDG_DATA_HOME/Trash).
  static std::string trashFolder();

private:
  FNFileSystem();

  FStream* open(FNPath& path, std::int32_t mode, bool forWriting, std::int32_t* errorOut);

  ChangeListenerList m_listeners;
  std::atomic<IFileSystemChangeRouter*> m_router{nullptr};
  std::uint32_t m_defaultCreator = kNoCreator;
};
