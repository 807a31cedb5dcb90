#pragma once

#include "foundation/base/objects/CmObject.h"

#include <cstdint>

class CmString;

// One typed datum: a 64-bit integer, a double, an 8-bit or 16-bit text
// (an owned CmString or borrowed characters), a CmObject or any FUnknown.
// Texts convert between widths and into numbers on demand. The flag bits
// are stored in archives and therefore fixed; the three attribute flags
// survive every change of the value.
class FAttributeValue : public CmObject
{
  CM_CLASS(FAttributeValue, CmObject)

public:
  enum Flag : std::uint16_t
  {
    kInteger = 0x0001,
    kObject = 0x0002,
    kFloat = 0x0004,
    kText = 0x0008,
    kShared = 0x0010, // objects: one reference held; texts: borrowed characters
    kOwned = 0x0020,  // objects: the caller's reference taken over; copies clone
    kTransient = 0x0040,
    kUserFlag = 0x0080,
    kInterface = 0x0100,
    kOpaque = 0x0200,
    kWide = 0x0400,
    kUnsharedArchive = 0x0800
  };
  static constexpr std::uint16_t kKindMask = 0x030F;
  static constexpr std::uint16_t kAttributeFlags = 0x08C0;

  FAttributeValue() = default;
  FAttributeValue(const FAttributeValue& other);
  FAttributeValue& operator=(const FAttributeValue&) = delete;
  ~FAttributeValue() override;

  bool readArchive(FArchive& archive) override;
  bool writeArchive(FArchive& archive) override;
  CmObject* clone() const override { return new FAttributeValue(*this); }

  void setInt(std::int64_t value);
  void setFloat(double value);
  void setString8(const char* text, bool borrow = false);
  void setString16(const char16_t* text, bool borrow = false);
  void setString(const char16_t* text, bool borrow = false) { setString16(text, borrow); }
  // `sharing` is kShared, kOwned or 0 (a plain borrowed pointer).
  void setObject(CmObject* object, std::uint16_t sharing);
  void setUnknown(FUnknown* unknown, std::uint16_t sharing);

  bool isWideString() const;
  const char* getString8();
  const char16_t* getString16();
  std::int64_t getInt();
  double getFloat();
  void makeTextOwned();

  std::uint16_t flags() const { return m_flags; }
  std::uint16_t kind() const { return m_flags & kKindMask; }
  void addAttributeFlags(std::uint16_t flags) { m_flags |= flags & kAttributeFlags; }
  // The stored object or interface, no reference added; null for others.
  CmObject* object() const { return kind() == kObject ? m_word.object : nullptr; }
  FUnknown* unknown() const { return kind() == kInterface ? m_word.unknown : nullptr; }
  // The owned text object, or null.
  CmString* ownedText() const;
  // The CmObject of an object value, or of an interface value whose object
  // is one; no reference added.
  CmObject* resolvedObject() const;

  // Attribute flags from the caller flags of the list operations: 1
  // transient, 2 user flag, 8 unshared archive (4 is a request, not stored).
  static std::uint16_t mapCallerFlags(std::int32_t callerFlags);

protected:
  void releaseValue();
  void setKind(std::uint16_t kindBits) { m_flags = (m_flags & kAttributeFlags) | kindBits; }
  bool writeValue(FArchive& archive);
  bool readValue(FArchive& archive);

private:
  union Word {
    std::int64_t integer;
    double number;
    const void* raw;
    CmString* text;
    CmObject* object;
    FUnknown* unknown;
  };

  template <class Char> void storeText(const Char* text, bool borrow, bool wide);
  template <class Pointer>
  void storeReference(Pointer* pointer, Pointer* Word::*field, std::uint16_t kindBit, std::uint16_t sharing);
  template <class Char> const Char* textOfWidth();

  Word m_word{0};
  std::uint16_t m_flags = 0;
};
