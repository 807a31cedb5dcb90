/*
 * Registers two attribute classes, one keyed by name and one by a 32-bit id, and gives them
 * comparison and archive storage. Both store the key first and leave the rest to writeValue and
 * readValue. Names pass through FSimpleArchive's string helpers, while ids go straight to the
 * stream.
 */
#include "foundation/base/files/FStringIDAttribute.h"

#include "foundation/base/files/FIntIDAttribute.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

// The function in the record makes an empty attribute, which readArchive then fills; this is how
// an archive gets from a stored class name to an object.
MetaClass FStringIDAttribute::metaClassRecord(
    "FStringIDAttribute", [] { return static_cast<FObject*>(new FStringIDAttribute); }, nullptr,
    &FAttributeValue::metaClassRecord);
MetaClass FIntIDAttribute::metaClassRecord(
    "FIntIDAttribute", [] { return static_cast<FObject*>(new FIntIDAttribute); }, nullptr,
    &FAttributeValue::metaClassRecord);

FStringIDAttribute::FStringIDAttribute(const char* name, std::int32_t callerFlags, bool staticName)
{
  addAttributeFlags(mapCallerFlags(callerFlags));
  if (staticName)
    m_view = ConstString(name ? name : "");
  else
    m_name.assign(name ? name : "");
}

// A copy of a viewed name is again a view, so clones depend on the caller's text as well.
FStringIDAttribute::FStringIDAttribute(const FStringIDAttribute& other)
    : FAttributeValue(other), m_name(other.m_name), m_view(other.m_view)
{
}

const char* FStringIDAttribute::name8() const
{
  // Names are stored 8-bit, so no conversion happens here.
  return name().text8();
}

bool FStringIDAttribute::isEqual(const CmObject* other) const
{
  return other && other->isKindOf(kClassName) &&
         name().compare(static_cast<const FStringIDAttribute*>(other)->name()) == 0;
}

std::int32_t FStringIDAttribute::compare(const CmObject* other) const
{
  // Objects of other classes have no name to compare, so their order is left to CmObject.
  if (!other || !other->isKindOf(kClassName))
    return CmObject::compare(other);
  return name().compare(static_cast<const FStringIDAttribute*>(other)->name());
}

// Stored form: the name as an archive string, then the value. The
// effective name is written, so that a viewed name is kept as well.
bool FStringIDAttribute::writeArchive(FArchive& archive)
{
  const String name8(name());
  if (!FSimpleArchive::writeString(name8, archive))
    return false;
  return writeValue(archive);
}

bool FStringIDAttribute::readArchive(FArchive& archive)
{
  String name8;
  if (!FSimpleArchive::readString(name8, archive)) {
    archive.reportError(FArchive::kValueError);
    return false;
  }
  name8.makeNarrow(0);
  m_name.assign(name8.text8() ? name8.text8() : "");
  // The name just read is an owned copy. The view has to be emptied, because name() prefers a
  // non-empty view and would go on returning the old name.
  m_view = ConstString("");
  return readValue(archive);
}

bool FIntIDAttribute::isEqual(const CmObject* other) const
{
  return other && other->isKindOf(kClassName) && static_cast<const FIntIDAttribute*>(other)->m_id == m_id;
}

std::int32_t FIntIDAttribute::compare(const CmObject* other) const
{
  if (!other || !other->isKindOf(kClassName))
    return CmObject::compare(other);
  const std::uint32_t theirs = static_cast<const FIntIDAttribute*>(other)->m_id;
  // Compared, not subtracted, because the ids are unsigned: 1 minus 4294967295 would wrap to 2,
  // while this gives -1.
  return m_id == theirs ? 0 : (m_id > theirs ? 1 : -1);
}

// Stored form: the id as 32 bits, then the value.
bool FIntIDAttribute::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->writeUInt32(m_id) && writeValue(archive);
}

bool FIntIDAttribute::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  if (!stream || !stream->readUInt32(m_id)) {
    archive.reportError(FArchive::kValueError);
    return false;
  }
  return readValue(archive);
}
