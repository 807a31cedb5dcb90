#pragma once

#include "foundation/base/String.h"
#include "foundation/base/files/FFileType.h"
#include "foundation/base/files/IPath.h"
#include "foundation/base/objects/CmObject.h"

#include <cstdint>

class IUniqueFilenameAlgorithm;

// The path value of the older file layer: a folder text that ends with "/"
// whenever there is a name, the name (the last component), the kind of the
// item, a hidden flag and the item's file type. "/" is the only separator.
//
// Paths compare without regard to case (isCaseSensitive answers false), also
// on Linux, where most file systems are case-sensitive: the comparison orders
// and matches paths the way the stored documents and caches of the product
// expect, while every access to the disk goes through the exact text, so two
// files that differ only in case stay two files on disk. Code that must tell
// such files apart uses comparePaths with caseSensitive set.
//
// Plug-ins use a path through IPath2, an interface part embedded in the path
// that forwards to it and shares its count.
class FPath : public CmObject
{
  CM_CLASS(FPath, CmObject)

public:
  enum Kind : std::int16_t
  {
    kFile = 0,
    kFolder = 1,
    kLink = 2,
    kPackage = 3,
    kKindFlag = 0x100,
    kDetectKind = -1
  };
  static constexpr std::uint16_t kHiddenFlag = 0x100;

  FPath() = default;
  FPath(const char16_t* fullPath, std::int16_t kind);
  FPath(const char16_t* name, const char16_t* folder, std::int16_t kind);
  FPath(const FPath& other);
  FPath& operator=(const FPath& other);

  ResultCode queryInterface(const TUID iid, void** object) override;
  bool isEqual(const CmObject* other) const override;
  std::int32_t compare(const CmObject* other) const override;
  std::uint32_t hash(std::uint32_t tableSize) const override;
  bool readArchive(FArchive&) override { return false; }
  bool writeArchive(FArchive&) override { return false; }
  CmObject* clone() const override { return new FPath(*this); }

  virtual void setName(const char16_t* name);
  virtual const String& getName() const { return m_name; }
  virtual bool getExtension(String& extension) const;
  virtual bool getBaseName(String& base, bool checkType) const;
  virtual bool makeUnique(IUniqueFilenameAlgorithm* algorithm) { return false; }
  virtual void setFileType(const FFileType& type);
  virtual void adjustExtension(bool replace) {}
  virtual void determineFileType(bool readContent);
  virtual bool isFile() const { return m_kind == 0 || m_kind == 256; }
  virtual bool isFolder() const { return (m_kind & ~kKindFlag) == kFolder || isPackage(); }
  virtual bool isLink() const { return m_kind == 2 || m_kind == 258; }
  virtual bool isPackage() const { return m_kind == 3 || m_kind == 259; }
  virtual bool hasKindFlag() const { return (m_kind & kKindFlag) != 0; }
  virtual bool isVisible() const { return (m_flags & kHiddenFlag) == 0; }
  virtual void descend(const char16_t* name, std::int16_t kind);
  virtual bool ascend();
  virtual bool isRoot() const;
  virtual bool isAbsolute() const;
  virtual bool isInside(const FPath& other) const;
  virtual const String& getFolder() const { return m_folder; }
  virtual void setFolder(const char16_t* folder);
  virtual bool getFullPath(String& text) const;
  virtual bool setPath(const char16_t* text, std::int16_t kind);
  virtual bool isRootText(const char16_t* text) const;

  // The file type, completed on demand (a folder's display name, or the
  // type determined from the name and content).
  const FFileType& getFileType();
  const FFileType& fileType() const { return m_fileType; }
  std::int16_t kind() const { return m_kind; }
  void setKind(std::int16_t kind) { m_kind = kind; }
  std::uint16_t flags() const { return m_flags; }
  void setHidden(bool hidden);
  // The index of the extension's first character, -1 when there is none.
  std::int32_t findExtension(bool checkType) const;
  std::int32_t comparePaths(const FPath& other, bool caseSensitive) const;
  String fullPath() const;

  static bool isCaseSensitive() { return false; }

  IPath2* asIPath2() { return &m_interface; }
  static FPath* fromIPath2(IPath2* path);

protected:
  // IPath2::setPath: kinds outside 0-3 are taken as 0.
  virtual void setPathFromInterface(const char16_t* text, std::int32_t kind);
  // Fills a caller's buffer of IPath2::kBufferUnits units.
  static void copyOut(const String& text, char16_t* buffer);
  static std::int16_t interfaceKind(std::int32_t kind);

  String m_name;
  FFileType m_fileType;
  std::uint16_t m_flags = 0;
  std::int16_t m_kind = kFile;
  String m_folder;

private:
  class Interface : public IPath2
  {
  public:
    explicit Interface(FPath& owner) : m_owner(owner) {}
    FPath& owner() const { return m_owner; }
    ResultCode queryInterface(const TUID iid, void** object) override;
    std::uint32_t addRef() override;
    std::uint32_t release() override;
    ResultCode getPath(char16_t* buffer) override;
    ResultCode setPath(const char16_t* text, std::int32_t kind) override;
    ResultCode setName(const char16_t* name) override;
    ResultCode getName(char16_t* buffer) override;
    ResultCode getFolder(char16_t* buffer) override;
    ResultCode getKind(std::int32_t* kind) override;
    ResultCode descend(const char16_t* name, std::int32_t kind) override;
    ResultCode ascend() override;
    ResultCode getFileType(PathFileTypeRecord* record) override;
    ResultCode setFileType(const PathFileTypeRecord* record) override;
    ResultCode makeUnique() override;
    ResultCode clone(IPath2** copy) override;
    ResultCode adjustExtension(bool replace) override;
    ResultCode getExtension(char16_t* buffer) override;
    ResultCode getBaseName(char16_t* buffer) override;

  private:
    FPath& m_owner;
  };

  Interface m_interface{*this};
};
