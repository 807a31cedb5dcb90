/*
 * Sizes ID3v2 tags from their headers and turns the analyzer's optional outputs and yes-or-no
 * answer into one facts record or an exception.
 */
#include "model/codecs/MpegAudioStream.h"

#include "model/codecs/MpegAudioAnalysis.h"

#include "foundation/core/TException.h"

#include <algorithm>

int64_t Id3v2TagSize(const uint8_t* bytes, int64_t length)
{
  if (length < 10 || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3' || bytes[3] == 0xFF ||
      bytes[4] == 0xFF)
    return 0;
  int64_t size = 0;
  for (int i = 6; i < 10; ++i) {
    if (bytes[i] & 0x80)
      return 0;
    // Seven bits a byte, the highest clear: 0, 0, 2, 1 gives 2 * 128 + 1 = 257, and 267 with the
    // header.
    size = size << 7 | bytes[i];
  }
  const bool footer = bytes[3] >= 4 && (bytes[5] & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

void ParseMpegAudioStream(TAudioFile& scratch, const TMpegByteSource& source, bool everyLayer, int64_t start,
                          int64_t count, TMpegStreamFacts& facts)
{
  int32_t bitRate = 0;
  TMpegAudioAnalysis out;
  out.tags = &facts.tags;
  out.bitRate = &bitRate;
  out.flagByte = &facts.flagByte;
  out.firstFrame = &facts.firstFrameOffset;
  if (!AnalyzeMpegAudio(scratch, source, everyLayer, start, count, out))
    throw TException(); // no usable frame
  // A negative rate becomes 0 rather than a huge unsigned one.
  facts.bitRate = uint32_t(std::max(bitRate, 0));
}
