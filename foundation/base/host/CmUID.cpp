#include "foundation/base/host/CmUID.h"

#include "foundation/base/String.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FSimpleArchive.h"

#include <cstring>

MetaClass CmUID::metaClassRecord(
    "CmUID", [] { return static_cast<FObject*>(new CmUID); }, nullptr, &CmObject::metaClassRecord);

namespace {

std::uint8_t hexValue(char c)
{
  if (c >= '0' && c <= '9')
    return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F')
    return static_cast<std::uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f')
    return static_cast<std::uint8_t>(c - 'a' + 10);
  return 0;
}

} // namespace

bool CmUID::isEqual(const CmObject* other) const
{
  if (!other || !other->isKindOf(kClassName, true))
    return false;
  return FUID::equals(data(), static_cast<const CmUID*>(other)->data());
}

void CmUID::setFromText(const char* text)
{
  if (!text)
    return;
  TUID bytes;
  copyTo(bytes);
  const std::size_t length = std::min<std::size_t>(std::strlen(text), 32);
  // An odd length reads the terminating zero as the last low digit.
  for (std::size_t k = 0; 2 * k < length; ++k)
    bytes[k] = static_cast<std::uint8_t>(hexValue(text[2 * k]) << 4 | hexValue(text[2 * k + 1]));
  FUID::operator=(bytes);
}

bool CmUID::writeArchive(FArchive& archive)
{
  char text[33];
  toString(text);
  FSimpleArchive::writeString(String(text), archive);
  return true;
}

bool CmUID::readArchive(FArchive& archive)
{
  String text;
  FSimpleArchive::readString(text, archive);
  text.makeNarrow(0);
  setFromText(text.text8());
  return true;
}

bool CmUID::storeAttributes(FAttributes& attributes)
{
  char text[33];
  toString(text);
  String wide(text);
  wide.makeWide(0);
  attributes.setText16(kGuidAttribute, wide.text16());
  return true;
}

bool CmUID::restoreAttributes(FAttributes& attributes)
{
  String text(attributes.getText16(kGuidAttribute));
  text.makeNarrow(0);
  return text.text8() && fromString(text.text8());
}
