#include "foundation/base/files/FFileType.h"

#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/files/FStream.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

#include <array>
#include <vector>

MetaClass FFileType::metaClassRecord(
    "FFileType", [] { return static_cast<FObject*>(new FFileType); }, nullptr, &CmObject::metaClassRecord);

namespace {

// Filled by static initialisation and start-up code, then only read.
std::vector<FFileType*>& registry()
{
  static std::vector<FFileType*> types;
  return types;
}

std::vector<FFileType::Detector>& detectors()
{
  static std::vector<FFileType::Detector> list;
  return list;
}

bool bothSetAndEqual(const String& a, const String& b)
{
  return !a.isEmpty() && !b.isEmpty() && a.compare(b) == 0;
}

} // namespace

FFileType::FFileType(const char16_t* name, const char16_t* macType, const char16_t* dosExtension,
                     const char16_t* unixExtension, const char16_t* mimeType, const char16_t* typeIdentifier)
    : m_macType(macTypeFromText(macType))
{
  setName(name);
  setDosType(dosExtension);
  setUnixType(unixExtension);
  setMimeType(mimeType);
  setTypeIdentifier(typeIdentifier);
}

FFileType::FFileType(const FFileType& other)
    : CmObject(), m_macType(other.m_macType), m_dosType(other.m_dosType), m_unixType(other.m_unixType),
      m_mimeType(other.m_mimeType), m_typeIdentifier(other.m_typeIdentifier), m_name(other.m_name)
{
}

FFileType& FFileType::operator=(const FFileType& other)
{
  if (this != &other) {
    m_macType = other.m_macType;
    m_dosType = other.m_dosType;
    m_unixType = other.m_unixType;
    m_mimeType = other.m_mimeType;
    m_typeIdentifier = other.m_typeIdentifier;
    m_name = other.m_name;
  }
  return *this;
}

std::uint32_t FFileType::macTypeFromText(const char16_t* text)
{
  if (!text || !*text)
    return 0;
  std::uint32_t code = 0;
  bool ended = false;
  for (int i = 0; i < 4; ++i) {
    ended = ended || text[i] == 0;
    code = (code << 8) | (ended ? 0x20u : (text[i] & 0xFFu));
  }
  return code;
}

void FFileType::assignLower(String& target, const char16_t* text)
{
  target.assign(text ? text : u"");
  target.toLower();
}

bool FFileType::isEqual(const CmObject* other) const
{
  if (!other || !other->isKindOf(kClassName, true))
    return false;
  const auto& that = *static_cast<const FFileType*>(other);
  return bothSetAndEqual(m_typeIdentifier, that.m_typeIdentifier) ||
         bothSetAndEqual(m_dosType, that.m_dosType) || (m_macType != 0 && m_macType == that.m_macType) ||
         bothSetAndEqual(m_unixType, that.m_unixType) || bothSetAndEqual(m_mimeType, that.m_mimeType);
}

bool FFileType::isValid() const
{
  return m_macType != 0 || !m_dosType.isEmpty() || !m_unixType.isEmpty() || !m_mimeType.isEmpty() ||
         !m_typeIdentifier.isEmpty();
}

void FFileType::clear()
{
  *this = FFileType();
}

// Stored form: uint32 type code, then the DOS extension, the Unix extension
// and the display name as archive strings. MIME type and identifier are not
// stored.
bool FFileType::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->writeUInt32(m_macType) && FSimpleArchive::writeString(m_dosType, archive) &&
         FSimpleArchive::writeString(m_unixType, archive) && FSimpleArchive::writeString(m_name, archive);
}

// A record that cannot be read whole is reported as a failure, so that a
// broken file is not taken for a good one.
bool FFileType::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->readUInt32(m_macType) && FSimpleArchive::readString(m_dosType, archive) &&
         FSimpleArchive::readString(m_unixType, archive) && FSimpleArchive::readString(m_name, archive);
}

void FFileType::registerFileType(FFileType* type)
{
  if (type)
    registry().push_back(type);
}

const FFileType* FFileType::findFileType(const char16_t* extension)
{
  const FFileType probe(nullptr, nullptr, extension, extension, extension);
  for (const FFileType* type : registry())
    if (probe.isEqual(type))
      return type;
  return nullptr;
}

void FFileType::registerDetector(Detector detector)
{
  if (detector)
    detectors().push_back(detector);
}

const FFileType* FFileType::detectFileType(FStream* stream)
{
  if (!stream)
    return nullptr;
  const std::int64_t position = stream->tell();
  stream->rewind();
  std::array<char, kDetectionBytes> buffer{};
  const std::int32_t count = stream->readRaw(buffer.data(), kDetectionBytes);
  stream->seek(position, 0);
  if (count <= 0)
    return nullptr;
  for (Detector detector : detectors())
    if (const FFileType* type = detector(buffer.data(), count))
      return type;
  return nullptr;
}

// Attribute record: "MacType" (integer), "DosType", "UnixType" and "Name"
// (texts), each only when set. A missing key leaves its field unchanged.
bool FFileType::storeAttributes(FAttributes& attributes)
{
  if (m_macType != 0)
    attributes.setInt("MacType", m_macType);
  if (!m_dosType.isEmpty())
    attributes.setString("DosType", m_dosType);
  if (!m_unixType.isEmpty())
    attributes.setString("UnixType", m_unixType);
  if (!m_name.isEmpty())
    attributes.setString("Name", m_name);
  return true;
}

bool FFileType::restoreAttributes(FAttributes& attributes)
{
  std::uint32_t code = 0;
  if (attributes.getUInt32("MacType", code))
    m_macType = code;
  attributes.getString("DosType", m_dosType);
  attributes.getString("UnixType", m_unixType);
  attributes.getString("Name", m_name);
  for (String* text : {&m_dosType, &m_unixType, &m_name})
    text->makeWide(0);
  return true;
}
