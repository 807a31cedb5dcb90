#pragma once

#include "foundation/base/FLock.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/String.h"
#include "foundation/base/objects/CmObject.h"

#include <map>
#include <string>

class CmContainer;
class FFileIterator;
class FFileSystem;
class FPath;
class FStream;

// One registered archive: its scheme, its archive text and the file system
// that serves it.
class ArchiveEntry : public CmObject
{
  FOBJECT_CLASS(ArchiveEntry, CmObject)
public:
  // Takes a reference on `fileSystem`; the archive text is upper-cased.
  ArchiveEntry(const std::u16string& scheme, const std::u16string& archiveText, FFileSystem* fileSystem);
  ArchiveEntry(const ArchiveEntry& other);
  ~ArchiveEntry() override;
  CmObject* clone() const override { return new ArchiveEntry(*this); }

  const std::u16string& scheme() const { return m_scheme; }
  const std::u16string& archiveText() const { return m_archiveText; }
  FFileSystem* fileSystem() const { return m_fileSystem; }
  std::int32_t useCount() const { return m_useCount; }
  void used() { ++m_useCount; }

private:
  std::u16string m_scheme;
  std::u16string m_archiveText;
  FFileSystem* m_fileSystem;
  std::int32_t m_useCount = 0;
};

// The process-wide register of mounted archives. The native file system
// asks it for the file system of any path inside an archive. Archives of
// the scheme "vfs" are mounted on demand by the "VirtualFileSystem"
// component whose file type matches the archive file's; the others are
// found only once something registered them. Mounted archives stay until
// the manager goes.
class FArchiveManager : public CmObject
{
  FOBJECT_CLASS(FArchiveManager, CmObject)
public:
  // Opens the archive file for mounting in place of the native file
  // system's openRead; null when it cannot be opened.
  using ArchiveOpener = FStream* (*)(FPath* path, std::int32_t mode);

  FArchiveManager() = default;
  ~FArchiveManager() override;
  FArchiveManager(const FArchiveManager&) = delete;
  CmObject* clone() const override;

  // Made once on first use; any thread.
  static FArchiveManager* instance();
  static void releaseInstance();

  FFileSystem* findFileSystem(FPath* path);
  FFileIterator* newIterator(FPath* path);
  bool isVirtualPath(FPath* path);
  // Registers (or counts once more) an archive's file system.
  bool registerArchive(FFileSystem* fileSystem, const std::u16string& scheme,
                       const std::u16string& archiveText);
  // Adds a new folder path for every registered archive (owned by the container).
  void addArchiveRoots(CmContainer& container);
  // The registered entry of an archive text (any letter case), or null.
  ArchiveEntry* lookup(const std::u16string& archiveText);

  // A new path inside the archive, or null for a path that names none.
  static FPath* translatePath(FPath* path);
  static bool getArchiveKey(FPath* path, String& key);
  static bool isArchivePath(FPath* path);
  static bool isArchiveRootText(const char16_t* text);

  static void setArchiveOpener(ArchiveOpener opener);
  // The context plug-ins are initialised with (not referenced).
  static void setPluginContext(FUnknown* context);

  static constexpr std::int32_t kReadWriteMode = 15;
  static constexpr std::int32_t kReadOnlyMode = 5;
  static constexpr const char* kCategory = "VirtualFileSystem";

private:
  FFileSystem* mount(FPath* archiveFile);

  FLock m_lock{"FLock"};
  std::map<std::u16string, IPtr<ArchiveEntry>> m_archives;
};
