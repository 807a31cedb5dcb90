#pragma once

#include "foundation/base/String.h"
#include "foundation/base/objects/CmObject.h"

#include <cstdint>

class FStream;

// What kind of file an item is, in every form the platforms name it: a
// display name, a four-character type code, the DOS and Unix extensions, a
// MIME type and a uniform type identifier. The four middle texts are kept
// lower-cased, so that two types compare without regard to the case they
// were given in. Modules declare their types as static values and register
// them, so that paths can type a file by its extension.
class FFileType : public CmObject
{
  CM_CLASS(FFileType, CmObject)

public:
  // Looks at the first bytes of a file; answers a registered type or null.
  using Detector = const FFileType* (*)(const void* data, std::int32_t length);

  // Bytes looked at by the content detectors.
  static constexpr std::int32_t kDetectionBytes = 1024;

  FFileType() = default;
  // Each text may be null. Only the first four characters of `macType` make
  // the type code; a shorter text is padded with spaces, as type codes are.
  FFileType(const char16_t* name, const char16_t* macType = nullptr, const char16_t* dosExtension = nullptr,
            const char16_t* unixExtension = nullptr, const char16_t* mimeType = nullptr,
            const char16_t* typeIdentifier = nullptr);
  FFileType(const FFileType& other);
  FFileType& operator=(const FFileType& other);

  bool isEqual(const CmObject* other) const override;
  bool readArchive(FArchive& archive) override;
  bool writeArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;
  CmObject* clone() const override { return new FFileType(*this); }

  // True when any of type code, extensions, MIME type or identifier is set.
  bool isValid() const;
  void clear();

  std::uint32_t getMacType() const { return m_macType; }
  void setMacType(std::uint32_t code) { m_macType = code; }
  const String& getDosType() const { return m_dosType; }
  const String& getUnixType() const { return m_unixType; }
  const String& getMimeType() const { return m_mimeType; }
  const String& getTypeIdentifier() const { return m_typeIdentifier; }
  const String& getName() const { return m_name; }
  void setDosType(const char16_t* text) { assignLower(m_dosType, text); }
  void setUnixType(const char16_t* text) { assignLower(m_unixType, text); }
  void setMimeType(const char16_t* text) { assignLower(m_mimeType, text); }
  void setTypeIdentifier(const char16_t* text) { assignLower(m_typeIdentifier, text); }
  void setName(const char16_t* text) { m_name.assign(text ? text : u""); }

  // The four-character code of a text; see the constructor.
  static std::uint32_t macTypeFromText(const char16_t* text);

  // The registry does not own the types: they must live until exit.
  static void registerFileType(FFileType* type);
  // The first registered type equal to a probe whose extensions and MIME
  // type are all `extension`; null when none.
  static const FFileType* findFileType(const char16_t* extension);
  static void registerDetector(Detector detector);
  // Asks the detectors about the first bytes of the stream, whose position
  // is kept; null when nothing was read or no detector knows the content.
  static const FFileType* detectFileType(FStream* stream);

private:
  static void assignLower(String& target, const char16_t* text);

  std::uint32_t m_macType = 0;
  String m_dosType;
  String m_unixType;
  String m_mimeType;
  String m_typeIdentifier;
  String m_name;
};
