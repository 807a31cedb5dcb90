#include "foundation/base/host/FDefaults.h"

#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FStringIDAttribute.h"

namespace {

constexpr const char* kGroup = "Group";
constexpr const char* kVersion = "Version";
constexpr const char* kValues = "Values";

} // namespace

FDefaults::FDefaults(const char* name, std::int32_t version) : m_name(name ? name : ""), m_version(version) {}

FDefaults::FDefaults(const FDefaults& other) : CmObject(), m_name(other.m_name), m_version(other.m_version)
{
  AttributeHolder::assign(m_values, other.m_values);
}

bool FDefaults::isEqual(const CmObject* other) const
{
  return compare(other) == 0;
}

std::int32_t FDefaults::compare(const CmObject* other) const
{
  auto* group = FCast<FDefaults>(other);
  if (!group)
    return CmObject::compare(other);
  return m_name.compare(group->m_name, kCaseInsensitive);
}

bool FDefaults::storeAttributes(FAttributes& attributes)
{
  attributes.setString(kGroup, m_name);
  if (m_version != 0)
    attributes.setInt(kVersion, m_version);
  attributes.storeAdditionalAttributes(m_values, kValues);
  return true;
}

bool FDefaults::restoreAttributes(FAttributes& attributes)
{
  String name;
  if (attributes.getString(kGroup, name)) {
    name.makeNarrow(0);
    m_name = name;
  }
  std::int32_t version = 0;
  m_version = attributes.getInt32(kVersion, version) ? version : 0;
  m_values.clear();
  attributes.restoreAdditionalAttributes(m_values, kValues);
  return true;
}

bool FDefaults::setInt(const char* key, std::int32_t value)
{
  return AttributeHolder::setInt(m_values, key, value);
}

std::int64_t FDefaults::getInt(const char* key)
{
  FStringIDAttribute* value = AttributeHolder::find(m_values, key);
  return value ? value->getInt() : 0;
}

bool FDefaults::tryGetInt(const char* key, std::int32_t& value)
{
  FStringIDAttribute* attribute = AttributeHolder::find(m_values, key);
  if (!attribute)
    return false;
  value = static_cast<std::int32_t>(attribute->getInt());
  return true;
}

bool FDefaults::setFloat(const char* key, double value)
{
  return AttributeHolder::setFloat(m_values, key, value);
}

bool FDefaults::tryGetFloat(const char* key, double& value)
{
  FStringIDAttribute* attribute = AttributeHolder::find(m_values, key);
  if (!attribute)
    return false;
  value = attribute->getFloat();
  return true;
}

bool FDefaults::setString16(const char* key, const char16_t* text)
{
  return AttributeHolder::setString16(m_values, key, text ? text : u"");
}

const char16_t* FDefaults::getString16(const char* key)
{
  FStringIDAttribute* attribute = AttributeHolder::find(m_values, key);
  return attribute && attribute->kind() == FAttributeValue::kText ? attribute->getString16() : nullptr;
}

bool FDefaults::setString8(const char* key, const char* text)
{
  return AttributeHolder::setString8(m_values, key, text ? text : "");
}

const char* FDefaults::getString8(const char* key)
{
  FStringIDAttribute* attribute = AttributeHolder::find(m_values, key);
  return attribute && attribute->kind() == FAttributeValue::kText ? attribute->getString8() : nullptr;
}
