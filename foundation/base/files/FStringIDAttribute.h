#pragma once

#include "foundation/base/FString.h"
#include "foundation/base/files/FAttributeValue.h"

// A named attribute value: the entry of attribute lists and trees. The name
// is an owned copy, or, for literals that outlive the attribute, a view of
// the caller's text; the view wins when it is not empty.
class FStringIDAttribute : public FAttributeValue
{
  CM_CLASS(FStringIDAttribute, FAttributeValue)

public:
  FStringIDAttribute() = default;
  // `callerFlags` as in the list operations; a static name is only viewed.
  FStringIDAttribute(const char* name, std::int32_t callerFlags, bool staticName = false);
  FStringIDAttribute(const FStringIDAttribute& other);

  bool isEqual(const CmObject* other) const override;
  std::int32_t compare(const CmObject* other) const override;
  bool readArchive(FArchive& archive) override;
  bool writeArchive(FArchive& archive) override;
  CmObject* clone() const override { return new FStringIDAttribute(*this); }

  const ConstString& name() const
  {
    return m_view.isEmpty() ? static_cast<const ConstString&>(m_name) : m_view;
  }
  const char* name8() const;

private:
  FString m_name;
  ConstString m_view{""};
};
