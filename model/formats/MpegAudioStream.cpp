/*
 * Measures an ID3v2 tag at the head of a buffer, and gives the two codec hooks neutral answers
 * that report failure, by exception for the parser and by null for the decoder.
 */
#include "model/formats/MpegAudioStream.h"

#include "foundation/core/TException.h"

int64_t Id3v2TagSize(const uint8_t* bytes, int64_t length)
{
  if (length < 10 || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3' || bytes[3] == 0xFF ||
      bytes[4] == 0xFF)
    return 0;
  int64_t size = 0;
  for (int i = 6; i < 10; ++i) {
    if (bytes[i] & 0x80)
      return 0;
    // Each size byte carries seven bits, highest first: 00 00 02 01 gives 2 * 128 + 1 = 257, so
    // without a footer the answer is 267.
    size = size << 7 | bytes[i];
  }
  const bool footer = bytes[3] >= 4 && (bytes[5] & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

void IMpegAudioStreamHook::ParseMpegAudioStream(TAudioFile&, const TMpegByteSource&, bool, int64_t, int64_t,
                                                TMpegStreamFacts&)
{
  throw TException(); // silent: the opener reports the file as unreadable
}

THook<IMpegAudioStreamHook> g_mpegAudioStreamHook("model/formats: MPEG audio stream parser");

TAudioFile* IMp3DecodingHook::DecodeMp3ToCachedFile(const TFileName&, const TSamplePattern&,
                                                    const TFIO_ContainerInfo&)
{
  return nullptr;
}

THook<IMp3DecodingHook> g_mp3DecodingHook("model/formats: MP3 decoding into cached copies");
