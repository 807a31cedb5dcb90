/*
 * Recognizes AIFF and AIFC files by their header tags and refuses to create new ones.
 */
#include "audio/formats/TAiffFileFormat.h"

#include "audio/file/EAudioFileType.h"
#include "audio/formats/FormatMessages.h"
#include "platform/zodu/TExceptionThrower.h"

#include <cstring>

bool TAiffFileFormat::HandlesType(int type) const
{
  return type == kFileTypeAiff;
}

int TAiffFileFormat::Identify(const TAudioFileHead& head) const
{
  // Compares up to byte 11 without looking at the head's size, so the caller must supply at least
  // 12 bytes. IdentifyAudioFile does so whenever its buffer is not empty, as that has 32768 bytes
  // or more.
  const auto is = [&](int offset, const char* tag) { return std::memcmp(head.bytes + offset, tag, 4) == 0; };
  return is(0, "FORM") && (is(8, "AIFF") || is(8, "AIFC")) ? kFileTypeAiff : 0;
}

bool TAiffFileFormat::ReadHeader(TAudioFile&, const TFileName&, int, void**, const TSamplePattern*)
{
  return false; // no reader yet
}

void TAiffFileFormat::CreateFile(TAudioFile&, const TFileName&, const TAudioFileCreateRequest&,
                                 const TSamplePattern&, TMetaDataChunkList*, const QByteArray&, int64_t&)
{
  TExceptionThrower::SetAndThrow(UnsupportedForWritingText());
}
