#pragma once

#include "foundation/base/String.h"
#include "foundation/base/files/AttributeHolder.h"
#include "foundation/base/objects/CmObject.h"

#include <cstdint>

// One named group of default settings with a version number. Groups are
// equal, and ordered, by their names ignoring case.
class FDefaults : public CmObject
{
  FOBJECT_CLASS(FDefaults, CmObject)

public:
  FDefaults(const char* name = "", std::int32_t version = 0);
  FDefaults(const FDefaults& other);

  bool isEqual(const CmObject* other) const override;
  std::int32_t compare(const CmObject* other) const override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;
  CmObject* clone() const override { return new FDefaults(*this); }

  const char* name() const { return m_name.text8() ? m_name.text8() : ""; }
  std::int32_t version() const { return m_version; }
  AttributeHolder& values() { return m_values; }
  const AttributeHolder& values() const { return m_values; }

  bool setInt(const char* key, std::int32_t value);
  std::int64_t getInt(const char* key);
  bool tryGetInt(const char* key, std::int32_t& value);
  bool setFloat(const char* key, double value);
  bool tryGetFloat(const char* key, double& value);
  bool setString(const char* key, const char16_t* text) { return setString16(key, text); }
  bool setString16(const char* key, const char16_t* text);
  const char16_t* getString(const char* key) { return getString16(key); }
  const char16_t* getString16(const char* key);
  bool setString8(const char* key, const char* text);
  const char* getString8(const char* key);

private:
  String m_name;
  AttributeHolder m_values;
  std::int32_t m_version;
};
