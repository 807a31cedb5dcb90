#pragma once

#include "foundation/base/FUID.h"
#include "foundation/base/objects/CmObject.h"

class String;

// A 16-byte class id as an object of the older family, so that containers
// can hold it and it persists as text: 32 upper-case hex digits.
class CmUID : public CmObject, public FUID
{
  CM_CLASS(CmUID, CmObject)
public:
  CmUID() = default;
  explicit CmUID(const FUID& id) : FUID(id) {}
  CmUID(const CmUID& other) : CmObject(), FUID(other) {}

  bool isEqual(const CmObject* other) const override;
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;
  CmObject* clone() const override { return new CmUID(*this); }

  // Reads hex digit pairs into the bytes, for at most 32 characters: the
  // pair at 2k, 2k+1 gives byte k, a character that is not a hex digit
  // counts as 0, and bytes the text does not reach keep their value.
  void setFromText(const char* text);

  static constexpr const char* kGuidAttribute = "GUID";
};
