#pragma once

#include "foundation/base/files/FFileIterator.h"
#include "foundation/base/files/FFileSystem.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/files/IVirtualFileSystem.h"

// The file system of a mounted archive: forwards to the plug-in's file
// system with each path's inner path, within the capabilities the plug-in
// declared. It counts the streams it has open.
class FFileSystemAdapter : public FRemovableFileSystem
{
public:
  enum : std::uint32_t
  {
    kCanRead = 1,
    kCanWrite = 2,
    kCanIterate = 4
  };

  // Takes a reference on each; write access only when `writable`.
  FFileSystemAdapter(IVirtualFileSystem* fileSystem, FUnknown* component, FStream* archive, bool writable);
  FFileSystemAdapter(const FFileSystemAdapter&) = delete;
  ~FFileSystemAdapter() override;

  FStream* openWrite(FPath* path, std::int32_t mode, std::int32_t* errorOut) override;
  FStream* openRead(FPath* path, std::int32_t mode, std::int32_t* errorOut) override;
  bool closeStream(FStream* stream) override;
  bool removeFile(FPath* path) override;
  bool exists(FPath* path) override;
  bool rename(FPath* path, const char16_t* newName) override;
  bool move(FPath* source, FPath* destination, bool updateSource) override;
  FPath* copy(FPath*, FPath*, ProgressReporter*, std::int32_t*) override { return nullptr; }
  bool createFolder(FPath* path) override;
  bool setCurrentFolder(FPath*) override { return false; }
  bool getVolumeName(FPath*, String&) override { return false; }
  bool removeFolder(FPath*, bool) override { return false; }
  bool getDates(FPath*, CmTime*, CmTime*) override { return false; }
  std::int64_t getFileSize(FPath* path) override;
  std::int64_t getStreamSize(FStream*) override { return -1; }
  bool isVirtual(FPath*) override { return true; }
  bool makeLegalName(String&, char16_t, bool) override { return false; }
  FFileIterator* newIterator(FPath* folder, bool resolveAliases) override;
  std::int32_t countFiles(FPath*, bool, bool, std::int64_t*) override { return -1; }
  void shutdown() override;

  std::uint32_t capabilities() const { return m_flags; }
  FStream* archiveStream() const { return m_archive; }

private:
  FStream* wrapStream(IBStream* stream);

  IVirtualFileSystem* m_fileSystem;
  FUnknown* m_component;
  FStream* m_archive;
  std::uint32_t m_flags = 0;
};

// Entries of a folder inside a mounted archive, as the plug-in gives them.
class FFileSysIteratorAdapter : public FFileIterator
{
public:
  // Takes a reference on `iterator`.
  explicit FFileSysIteratorAdapter(IVirtualFileIterator* iterator);
  ~FFileSysIteratorAdapter() override;
  FFileSysIteratorAdapter(const FFileSysIteratorAdapter&) = delete;

  FPath* peekNext() override { return m_current.get(); }
  FPath* next() override;
  // Starts again with the first entry as the current one.
  void reset() override;

private:
  IVirtualFileIterator* m_iterator;
  IPtr<FPath> m_current;
};

// Entries of an archive folder with their full archive paths: the prefix
// (scheme, "://" and archive text) in front of each inner entry.
class FFileIteratorUrlWrapper : public FFileIterator
{
  CM_CLASS(FFileIteratorUrlWrapper, FFileIterator)
public:
  FFileIteratorUrlWrapper(FPath* innerPath = nullptr, const String& prefix = String(),
                          FFileIterator* wrapped = nullptr);
  FFileIteratorUrlWrapper(const FFileIteratorUrlWrapper& other);
  ~FFileIteratorUrlWrapper() override;
  CmObject* clone() const override { return new FFileIteratorUrlWrapper(*this); }

  FPath* peekNext() override;
  FPath* next() override;

private:
  FPath* entry(FPath* inner);

  IPtr<FNPath> m_entry;
  String m_prefix;
  FFileIterator* m_wrapped = nullptr;
};
