#pragma once

#include "foundation/base/FObject.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/IFileSystem.h"

#include <string>
#include <vector>

class FFileIterator;
class FFileType;
class FNPath;

// The interface part through which modules reach the native file system:
// it checks each argument and forwards to FNFileSystem. One instance lives
// as long as the process; the class factory answers it under the three
// file-system ids.
class FNFileSystemInterface : public FObject, public IFileSystem3
{
  FOBJECT_CLASS(FNFileSystemInterface, FObject)
public:
  // What a module asks the host's file selector for.
  struct SelectionRequest
  {
    enum Mode : std::int32_t
    {
      kOpenOne = 0,
      kOpenSeveral = 1,
      kSave = 2,
      kChooseFolder = 3
    };
    std::int32_t mode = kOpenOne;
    std::u16string title;
    std::vector<FFileType*> types;
    FNPath* start = nullptr;
  };
  // The host's file selector: fills `chosen` in order; nothing chosen leaves
  // it empty.
  using FileSelector = void (*)(const SelectionRequest& request, std::vector<IPtr<FNPath>>& chosen);

  static FNFileSystemInterface& instance();
  static void setFileSelector(FileSelector selector);

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }

  ResultCode openWrite(FUnknown* path, std::int32_t mode, IBStream** stream) override;
  ResultCode openRead(FUnknown* path, std::int32_t mode, IBStream** stream) override;
  ResultCode closeStream(FUnknown* stream) override;
  ResultCode remove(FUnknown* path) override;
  ResultCode exists(FUnknown* path, bool* exists) override;
  ResultCode rename(FUnknown* path, const char16_t* newName) override;
  ResultCode move(FUnknown* source, FUnknown* destination, bool updateSource) override;
  ResultCode makeLegalName(char16_t* name) override;
  ResultCode pathFromText(const char16_t* text, IPath2** path) override;
  ResultCode selectFile(std::int32_t mode, const char16_t* title, const PathFileTypeRecord* type,
                        IPath2** path) override;
  ResultCode folderExists(FUnknown* path) override;
  ResultCode createFolder(FUnknown* path) override;
  ResultCode getVolumeSerial(FUnknown* path, std::uint32_t* serial) override;
  ResultCode selectFolder(std::int32_t reserved, const char16_t* title, FUnknown* start,
                          IPath2** path) override;
  ResultCode getFileDate(FUnknown* path, std::int32_t selector, FUnknown* date) override;
  ResultCode selectFiles(const char16_t* title, const PathFileTypeRecord* types, std::int32_t count,
                         std::int32_t reserved, FUnknown* start, std::int32_t flags,
                         FUnknown** result) override;
  ResultCode getAttributes(FUnknown* path, std::uint32_t* attributes) override;
  ResultCode getMimeType(FUnknown* path, FUnknown** text) override;
  ResultCode getFourthTypeText(FUnknown* path, FUnknown** text) override;

  // The 76-byte record as a file type: type code, lower-cased extension as
  // DOS extension, description as name.
  static void typeFromRecord(const PathFileTypeRecord& record, FFileType& type);

private:
  ResultCode select(SelectionRequest& request, std::vector<IPtr<FNPath>>& chosen);
};

// A native folder iterator for a module.
class IFileIteratorImpl : public FObject, public IFileIterator
{
  FOBJECT_CLASS(IFileIteratorImpl, FObject)
public:
  IFileIteratorImpl() = default;
  IFileIteratorImpl(const IFileIteratorImpl&) = delete;
  ~IFileIteratorImpl() override;
  FOBJECT_INTERFACES(FObject, IFileIterator)

  ResultCode setFolder(FUnknown* folder, std::uint8_t resolveAliases) override;
  IPath2* next() override;
  ResultCode reset() override;

private:
  FFileIterator* m_iterator = nullptr;
};
