#pragma once

#include "foundation/base/FObject.h"
#include "foundation/base/IString.h"
#include "foundation/base/IStringResult.h"
#include "foundation/base/String.h"

// A String offered to other modules through IStringResult and IString. The
// order of the bases and of the operations below is a binary contract.
class StringObject : public FObject, public String, public IStringResult, public IString
{
  FOBJECT_CLASS(StringObject, FObject)
  FOBJECT_INTERFACES(FObject, IStringResult, IString)

public:
  StringObject() = default;
  explicit StringObject(const ConstString& text) : String(text) {}

  void setText(const char* text) override;
  void setText8(const char* text) override;
  void setText16(const char16_t* text) override;
  const char* getText8() override;
  const char16_t* getText16() override;
  void takeBuffer(void* buffer, bool wide) override;
  bool isWideString() const override;
};
