#include "foundation/base/files/FAttributeValue.h"

#include "foundation/base/objects/CmString.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

MetaClass FAttributeValue::metaClassRecord(
    "FAttributeValue", [] { return static_cast<FObject*>(new FAttributeValue); }, nullptr,
    &CmObject::metaClassRecord);

std::uint16_t FAttributeValue::mapCallerFlags(std::int32_t callerFlags)
{
  std::uint16_t flags = 0;
  if (callerFlags & 1)
    flags |= kTransient;
  if (callerFlags & 2)
    flags |= kUserFlag;
  if (callerFlags & 8)
    flags |= kUnsharedArchive;
  return flags;
}

FAttributeValue::FAttributeValue(const FAttributeValue& other) : CmObject()
{
  const std::uint16_t kindBits = other.m_flags & ~kAttributeFlags;
  switch (other.kind()) {
  case kObject:
    if ((other.m_flags & kOwned) && other.m_word.object) {
      m_word.object = other.m_word.object->clone();
    } else {
      m_word.object = other.m_word.object;
      if ((other.m_flags & kShared) && m_word.object)
        m_word.object->addRef();
    }
    m_flags = kindBits;
    break;
  case kInterface:
    // No object of this system offers the copy interface: an owned
    // interface is shared by its copy.
    m_word.unknown = other.m_word.unknown;
    if (other.m_flags & (kShared | kOwned)) {
      if (m_word.unknown)
        m_word.unknown->addRef();
      m_flags = (kindBits & ~kOwned) | (other.m_flags & kOwned ? kShared : 0);
    } else {
      m_flags = kindBits;
    }
    break;
  case kText:
    if (other.m_flags & kShared) {
      m_word.raw = other.m_word.raw;
    } else if (other.m_word.text) {
      m_word.text = (other.m_flags & kWide) ? new CmString(other.m_word.text->text16())
                                            : new CmString(other.m_word.text->text8());
    }
    m_flags = kindBits;
    break;
  default:
    m_word = other.m_word;
    m_flags = kindBits;
    break;
  }
  m_flags |= other.m_flags & kAttributeFlags;
}

FAttributeValue::~FAttributeValue()
{
  releaseValue();
}

void FAttributeValue::releaseValue()
{
  switch (kind()) {
  case kObject:
    if ((m_flags & (kShared | kOwned)) && m_word.object)
      m_word.object->release();
    break;
  case kInterface:
    if ((m_flags & (kShared | kOwned)) && m_word.unknown)
      m_word.unknown->release();
    break;
  case kText:
    if (!(m_flags & kShared) && m_word.text)
      m_word.text->release();
    break;
  default:
    break;
  }
  m_word.raw = nullptr;
  m_flags &= kAttributeFlags;
}

void FAttributeValue::setInt(std::int64_t value)
{
  releaseValue();
  m_word.integer = value;
  setKind(kInteger);
}

void FAttributeValue::setFloat(double value)
{
  releaseValue();
  m_word.number = value;
  setKind(kFloat);
}

CmString* FAttributeValue::ownedText() const
{
  return kind() == kText && !(m_flags & kShared) ? m_word.text : nullptr;
}

template <class Char> void FAttributeValue::storeText(const Char* text, bool borrow, bool wide)
{
  const std::uint16_t width = wide ? kWide : 0;
  if (borrow) {
    releaseValue();
    m_word.raw = text;
    setKind(kText | kShared | width);
    return;
  }
  if (CmString* owned = ownedText()) {
    owned->assign(text ? text : static_cast<const Char*>(nullptr));
    setKind(kText | width);
    return;
  }
  releaseValue();
  m_word.text = text ? new CmString(text) : new CmString;
  setKind(kText | width);
}

void FAttributeValue::setString8(const char* text, bool borrow)
{
  storeText(text, borrow, false);
}

void FAttributeValue::setString16(const char16_t* text, bool borrow)
{
  storeText(text, borrow, true);
}

template <class Pointer>
void FAttributeValue::storeReference(Pointer* pointer, Pointer* Word::*field, std::uint16_t kindBit,
                                     std::uint16_t sharing)
{
  if (kind() == kindBit && m_word.*field == pointer)
    return;
  releaseValue();
  m_word.*field = pointer;
  sharing &= kShared | kOwned;
  if ((sharing & kShared) && !(sharing & kOwned) && pointer)
    pointer->addRef();
  setKind(kindBit | sharing);
}

void FAttributeValue::setObject(CmObject* object, std::uint16_t sharing)
{
  storeReference(object, &Word::object, kObject, sharing);
}

void FAttributeValue::setUnknown(FUnknown* unknown, std::uint16_t sharing)
{
  storeReference(unknown, &Word::unknown, kInterface, sharing);
}

bool FAttributeValue::isWideString() const
{
  if (kind() == kText)
    return (m_flags & kShared) ? (m_flags & kWide) != 0 : (m_word.text && m_word.text->isWide());
  if (kind() == kObject && m_word.object && m_word.object->isKindOf(CmString::kClassName))
    return static_cast<CmString*>(m_word.object)->isWide();
  return false;
}

void FAttributeValue::makeTextOwned()
{
  if (kind() != kText || !(m_flags & kShared))
    return;
  const std::uint16_t width = m_flags & kWide;
  const void* raw = m_word.raw;
  CmString* copy =
      width ? new CmString(static_cast<const char16_t*>(raw) ? static_cast<const char16_t*>(raw) : u"")
            : new CmString(static_cast<const char*>(raw) ? static_cast<const char*>(raw) : "");
  m_word.text = copy;
  setKind(kText | width);
}

namespace {

const char* textOf(const String& text, char)
{
  return text.text8();
}

const char16_t* textOf(const String& text, char16_t)
{
  return text.text16();
}

} // namespace

template <class Char> const Char* FAttributeValue::textOfWidth()
{
  constexpr bool wide = sizeof(Char) == 2;
  if (kind() == kText) {
    if (m_flags & kShared) {
      if (((m_flags & kWide) != 0) == wide)
        return static_cast<const Char*>(m_word.raw);
      makeTextOwned();
    }
    return m_word.text ? textOf(*m_word.text, Char()) : nullptr;
  }
  if (kind() == kObject && m_word.object && m_word.object->isKindOf(CmString::kClassName))
    return textOf(*static_cast<CmString*>(m_word.object), Char());
  return nullptr;
}

const char* FAttributeValue::getString8()
{
  return textOfWidth<char>();
}

const char16_t* FAttributeValue::getString16()
{
  return textOfWidth<char16_t>();
}

std::int64_t FAttributeValue::getInt()
{
  if (kind() == kInteger)
    return m_word.integer;
  const char16_t* text = (kind() == kText || kind() == kObject) ? getString16() : nullptr;
  std::int64_t value = 0;
  if (!text || !ConstString(text).scanInt64(value, 0, true))
    return 0;
  return value;
}

double FAttributeValue::getFloat()
{
  if (kind() == kFloat)
    return m_word.number;
  const char16_t* text = (kind() == kText || kind() == kObject) ? getString16() : nullptr;
  double value = 0;
  if (!text || !ConstString(text).scanFloat(value, 0, true))
    return 0;
  return value;
}

CmObject* FAttributeValue::resolvedObject() const
{
  if (kind() == kObject)
    return m_word.object;
  if (kind() != kInterface || !m_word.unknown)
    return nullptr;
  FObject* object = FObject::unknownToObject(m_word.unknown);
  if (!object)
    return nullptr;
  CmObject* result = object->isKindOf(CmObject::kClassName) ? static_cast<CmObject*>(object) : nullptr;
  object->release();
  return result;
}

// Stored form: int16 flags (all bits), then by kind an object entry (with
// back references unless kUnsharedArchive), the CmString entry of an owned
// text, a signed 64-bit integer or a double. Borrowed texts, opaque data and
// interfaces are not stored.
bool FAttributeValue::writeValue(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  if (!stream)
    return false;
  stream->writeInt16(static_cast<std::int16_t>(m_flags));
  switch (kind()) {
  case kObject:
    archive.writeObject(m_word.object, !(m_flags & kUnsharedArchive));
    break;
  case kText:
    if (m_flags & kShared)
      return false;
    archive.writeObject(m_word.text, true);
    break;
  case kInteger:
    stream->writeInt64(m_word.integer);
    break;
  case kFloat:
    stream->writeDouble(m_word.number);
    break;
  default:
    return false;
  }
  return archive.getError() == 0;
}

bool FAttributeValue::readValue(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  std::int16_t flags = 0;
  if (!stream || !stream->readInt16(flags)) {
    archive.reportError(FArchive::kValueError);
    return false;
  }
  releaseValue();
  m_flags = static_cast<std::uint16_t>(flags);
  switch (kind()) {
  case kObject:
    m_word.object = archive.readObject(CmObject::kClassName, !(m_flags & kUnsharedArchive));
    // The object read carries the reference made by reading.
    m_flags = (m_flags & ~kShared) | kOwned;
    break;
  case kText: {
    CmObject* text = archive.readObject(CmString::kClassName, true);
    m_word.text = static_cast<CmString*>(text);
    m_flags &= ~kShared;
    break;
  }
  case kInteger:
    stream->readInt64(m_word.integer);
    break;
  case kFloat:
    stream->readDouble(m_word.number);
    break;
  default:
    m_word.raw = nullptr;
    m_flags &= kAttributeFlags;
    archive.reportError(FArchive::kValueError);
    return false;
  }
  return archive.getError() == 0;
}

bool FAttributeValue::writeArchive(FArchive& archive)
{
  return writeValue(archive);
}

bool FAttributeValue::readArchive(FArchive& archive)
{
  return readValue(archive);
}
