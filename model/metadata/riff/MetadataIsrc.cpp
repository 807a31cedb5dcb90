/*
 * Looks for an ISRC in the aXML chunk of a blob first and turns to the ID3 tag when that yields
 * none; a malformed aXML code counts as none. The first ID3 chunk found decides, even when it
 * holds no code.
 */
#include "model/metadata/riff/MetadataIsrc.h"

#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/Id3v2TemplateMerge.h"

#include <algorithm>

namespace {

constexpr int kIsrcLength = 12;

// The 12 letters and digits after "ISRC:" in an aXML text, or empty.
QByteArray IsrcOfAxml(const QByteArray& axml)
{
  const int at = axml.indexOf("ISRC:");
  if (at < 0)
    return {};
  // Near the end of the text this gives fewer than 12 bytes, hence the size test.
  const QByteArray code = axml.mid(at + 5, kIsrcLength);
  const bool wellFormed = code.size() == kIsrcLength && std::all_of(code.begin(), code.end(), [](char c) {
                            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                          });
  return wellFormed ? code : QByteArray();
}

} // namespace

QByteArray IsrcOfMetadata(const QByteArray& metadata)
{
  const QByteArray isrc = IsrcOfAxml(RiffMetadata::FindChunk(metadata, "axml"));
  if (!isrc.isEmpty())
    return isrc;
  for (const char* id : {"id3 ", "ID3 ", "ID32"}) {
    const QByteArray tag = RiffMetadata::FindChunk(metadata, id);
    if (!tag.isEmpty())
      return GetId3v2Isrc(tag);
  }
  return {};
}
