#pragma once

#include "foundation/base/files/FPath.h"

#include <cstdint>

// The native path: the path value bound to the local file system, with
// conversion from and to UTF-8 native path texts, the item's kind and type
// read from the disk, unique names, special folders and the file size that
// the folder iterator records. Native path texts hold fewer than
// kNativeLimit bytes.
class FNPath : public FPath
{
  CM_CLASS(FNPath, FPath)

public:
  static constexpr std::int32_t kNativeLimit = 1024;
  // The class id that copies the host's third standard folder.
  static inline const FUID cid{0xD4AD0E4B, 0x47794433, 0xB867CFBC, 0x43DD79C4};

  explicit FNPath(std::int16_t kind = kFile) { m_kind = kind; }
  FNPath(const char16_t* text, std::int16_t kind);
  FNPath(const char16_t* name, const FPath& parent, std::int16_t kind);
  FNPath(const FNPath& other);
  FNPath& operator=(const FNPath& other);

  bool readArchive(FArchive& archive) override;
  bool writeArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;
  CmObject* clone() const override { return new FNPath(*this); }

  bool makeUnique(IUniqueFilenameAlgorithm* algorithm) override;
  void adjustExtension(bool replace) override;
  void determineFileType(bool readContent) override;
  bool isAbsolute() const override;
  bool setPath(const char16_t* text, std::int16_t kind) override;
  bool isRootText(const char16_t* text) const override;

  // Makes the name legal for the file system; in the folder text "*" and "?"
  // become `replacement`, or "x" and "S" when it is 0.
  virtual void makeLegal(char16_t replacement);
  virtual std::int32_t getSize() const { return m_size < 0 ? 0 : m_size; }
  // The full path as UTF-8 into a buffer of kNativeLimit bytes; an empty
  // text when it would not fit.
  virtual void getNativePath(char* buffer) const;
  virtual void setNativePath(const char* utf8);

  void setSize(std::int32_t size) { m_size = size; }
  // 1 the application folder, 2 temporary items, 3 the settings folder,
  // 4 the empty folder; with a sub-folder appended. False when the folder
  // is missing and was not (or could not be) created.
  bool setSpecialFolder(std::int32_t kind, const char16_t* subFolder, bool create);
  // Asks the file system for the kind; 0 when the item does not exist.
  void detectKind();

protected:
  void setPathFromInterface(const char16_t* text, std::int32_t kind) override;

private:
  std::int32_t m_size = -1;
};
