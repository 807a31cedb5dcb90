/*
 * Stores doubles converted to the file's own sample format; stepping stays within the current
 * piece and seeks only at its end.
 */
#include "model/document/TWaveOutputIterator.h"

#include "model/audio/SampleConversion.h"
#include "model/document/TFileWriteBuffer2.h"
#include "model/document/TVirtualWave.h"

#include <algorithm>

TFileAccessOptions TWaveOutputIterator::WriteOptions()
{
  TFileAccessOptions options;
  options.Init(5, 0, TFileAccessOptions::kNoLimit, TFileAccessOptions::kDefaultCacheMode);
  return options;
}

// A negative first becomes 0, while last passes unclamped because -1 means the end.
TWaveOutputIterator::TWaveOutputIterator(TFileWriteBuffer2* buffer, int channel, const TVirtualWave* file,
                                         frame_t first, frame_t last)
    : TVirtualFileIterator(buffer, channel, file, std::max<frame_t>(first, 0), last, 0, 0, true,
                           WriteOptions())
{
}

bool TWaveOutputIterator::Store(double value)
{
  char* samples = GetChannelPointer();
  if (!IsPositioned() || !samples)
    return false;
  WriteSampleFromDouble(samples, GetOffset(), GetChannelCount(), GetFormatCode(), value);
  return true;
}

bool TWaveOutputIterator::Next()
{
  if (!IsPositioned())
    return false;
  // The span is the last offset, not a count: with span 3, offset 2 steps to 3, and 3 seeks.
  if (GetOffset() < GetPieceSpan()) {
    SetOffset(GetOffset() + 1);
    return true;
  }
  return Seek(GetPosition() + 1);
}
