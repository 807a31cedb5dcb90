#pragma once

#include "foundation/base/FString.h"
#include "foundation/base/IString.h"
#include "foundation/base/IStringResult.h"
#include "foundation/base/objects/CmObject.h"

// A String as a CmObject: it compares and hashes by its text (case-
// sensitive), persists as a length-prefixed stream string and is offered to
// other modules through IStringResult and IString. The base order is a
// binary contract.
class CmString : public CmObject, public FString, public IStringResult, public IString
{
  CM_CLASS(CmString, CmObject)
  FOBJECT_INTERFACES(CmObject, IStringResult, IString)

public:
  CmString() = default;
  explicit CmString(const char* text, std::int32_t length = -1) : FString(text, length) {}
  explicit CmString(const char16_t* text, std::int32_t length = -1) : FString(text, length) {}
  explicit CmString(const String& text) : FString(text) {}
  CmString(const CmString& other) : CmObject(), FString(other), IStringResult(), IString() {}

  using ConstString::compare;
  bool isEqual(const CmObject* other) const override;
  std::int32_t compare(const CmObject* other) const override;
  std::uint32_t hash(std::uint32_t tableSize) const override;
  CmObject* clone() const override { return new CmString(*this); }
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;

  void setText(const char* text) override { setText8(text); }
  void setText8(const char* text) override;
  void setText16(const char16_t* text) override;
  const char* getText8() override { return text8(); }
  const char16_t* getText16() override { return text16(); }
  void takeBuffer(void* buffer, bool wide) override { adoptBuffer(buffer, wide); }
  bool isWideString() const override { return isWide(); }
};
