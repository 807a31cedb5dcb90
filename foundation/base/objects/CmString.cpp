/*
 * Makes a string usable as a container item and a persistent object. Equality and order work on
 * the text when the other object is a CmString too, and fall back to identity and address
 * otherwise. Archives and attributes carry the text alone, and both need their stream or access
 * object to be present, or they report false.
 */
#include "foundation/base/objects/CmString.h"

#include "foundation/base/objects/CmAttributeAccess.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

MetaClass CmString::metaClassRecord(
    "CmString", [] { return static_cast<FObject*>(new CmString); }, nullptr, &CmObject::metaClassRecord);

bool CmString::isEqual(const CmObject* other) const
{
  auto* string = FCast<CmString>(other);
  if (!string)
    return other == this;
  return ConstString::compare(*string, kCaseSensitive) == 0;
}

std::int32_t CmString::compare(const CmObject* other) const
{
  auto* string = FCast<CmString>(other);
  // Objects of other kinds have no text to compare, so address order keeps mixed containers
  // sortable.
  if (!string)
    return CmObject::compare(other);
  return ConstString::compare(*string, kCaseSensitive);
}

std::uint32_t CmString::hash(std::uint32_t tableSize) const
{
  // A string without a buffer goes to bucket 0.
  if (!ptr() || tableSize == 0)
    return 0;
  return isWide() ? HashString16(text16(), tableSize) : HashString8(text8(), tableSize);
}

bool CmString::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->writeString(*this);
}

bool CmString::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->readString(*this);
}

void CmString::setText8(const char* text)
{
  // Null leaves the text as it is. The string's own buffer is skipped as well, so a pointer from
  // getText8 can be handed straight back.
  if (text && text != ptr())
    assign(text);
}

void CmString::setText16(const char16_t* text)
{
  if (text && text != ptr())
    assign(text);
}

bool CmString::storeAttributes(FAttributes& attributes)
{
  ICmAttributeAccess* access = ICmAttributeAccess::installed();
  return access && access->setString(attributes, "s", *this);
}

bool CmString::restoreAttributes(FAttributes& attributes)
{
  ICmAttributeAccess* access = ICmAttributeAccess::installed();
  // Read into a local first, so a failed read leaves the present text untouched.
  String text;
  if (!access || !access->getString(attributes, "s", text))
    return false;
  assign(text);
  return true;
}
