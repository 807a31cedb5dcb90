#pragma once

#include "foundation/base/String.h"
#include "foundation/base/objects/CmObject.h"

#include <atomic>
#include <cstdint>

class CmTime;
class FFileIterator;
class FPath;
class FStream;
class ProgressReporter;

// The abstract file system of the older file layer: every file operation
// (streams, removing, renaming, moving, copying, folders, sizes, rights,
// iteration) is an operation of a file system object. The defaults answer
// failure, except for the shared copy and counting, which work through the
// other operations. Modes are the file-stream open flags: 0x20 direct
// access, 0xA write access. `errorOut`, when given, receives the system
// error number of a failed open.
class FFileSystem : public CmObject
{
  CM_CLASS(FFileSystem, CmObject)

public:
  static constexpr std::int32_t kCopyChunk = 65536;
  static constexpr std::int32_t kReadMode = 5;
  static constexpr std::int32_t kWriteMode = 2;

  CmObject* clone() const override = 0;

  virtual FStream* openWrite(FPath* path, std::int32_t mode, std::int32_t* errorOut) { return nullptr; }
  virtual FStream* openRead(FPath* path, std::int32_t mode, std::int32_t* errorOut) { return nullptr; }
  virtual bool closeStream(FStream* stream) { return false; }
  virtual bool removeFile(FPath* path) { return false; }
  virtual bool exists(FPath* path) { return false; }
  virtual bool rename(FPath* path, const char16_t* newName) { return false; }
  virtual bool move(FPath* source, FPath* destination, bool updateSource) { return false; }
  // The shared copy within this file system, never overwriting.
  virtual FPath* copy(FPath* source, FPath* destination, ProgressReporter* reporter, std::int32_t* errorOut);
  virtual bool createFolder(FPath* path) { return false; }
  virtual bool setCurrentFolder(FPath* path) { return false; }
  virtual bool getVolumeName(FPath* path, String& name) { return false; }
  virtual bool removeFolder(FPath* path, bool recursive) { return false; }
  virtual bool getDates(FPath* path, CmTime* modified, CmTime* created) { return true; }
  virtual std::int64_t getFileSize(FPath* path) { return 0; }
  virtual std::int64_t getStreamSize(FStream* stream) { return 0; }
  virtual std::int32_t reserved() { return 0; }
  virtual bool isVirtual(FPath* path) { return false; }
  // `replacement` 0 means "_"; true when the name changed.
  virtual bool makeLegalName(String& name, char16_t replacement, bool trim) { return true; }
  virtual bool isWritable(FPath* path) { return true; }
  virtual bool setWritable(FPath* path, bool writable) { return true; }
  virtual FFileIterator* newIterator(FPath* folder, bool resolveAliases) { return nullptr; }
  // Adds to *totalSize (not reset) the sizes of the files counted.
  virtual std::int32_t countFiles(FPath* folder, bool countFolders, bool recursive, std::int64_t* totalSize);

  // Copies a file from one file system to another in chunks, with progress
  // and cancel; a failed or cancelled copy removes the destination. The
  // destination path on success, else null.
  static FPath* copyFileAcross(FFileSystem& sourceSystem, FPath* source, FFileSystem& destinationSystem,
                               FPath* destination, ProgressReporter* reporter, bool overwrite,
                               std::int32_t* errorOut);
};

// The base of file systems that can go away, such as mounted archives: it
// counts the streams open on it.
class FRemovableFileSystem : public FFileSystem
{
  // No class record of its own: it answers the file system's.
  FOBJECT_CLASS(FRemovableFileSystem, FFileSystem)

public:
  FRemovableFileSystem() = default;
  FRemovableFileSystem(const FRemovableFileSystem& other)
      : FFileSystem(), m_openStreams(other.m_openStreams.load())
  {
  }

  CmObject* clone() const override { return new FRemovableFileSystem(*this); }

  virtual void shutdown() {}

  void streamOpened() { ++m_openStreams; }
  void streamClosed() { --m_openStreams; }
  std::int32_t openStreams() const { return m_openStreams.load(); }

private:
  std::atomic<std::int32_t> m_openStreams{0};
};
