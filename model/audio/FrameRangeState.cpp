/*
 * Hands a range's two ends to the number-pair functions, with the same order and flag for writing
 * and reading.
 */
#include "model/audio/FrameRangeState.h"

#include "model/audio/NumberPairState.h"

void WriteFrameRangeState(const TFrameRange& range, TTaggedOutputStream& stream, const char* tag)
{
  WriteNumberPairState(range.first, range.last, true, stream, tag);
}

void RestoreFrameRangeState(TFrameRange& range, TTaggedInputStream& stream, const char* tag)
{
  // Seeded from the range, so an end the read leaves untouched keeps its value.
  qint64 first = range.first, last = range.last;
  RestoreNumberPairState(first, last, true, stream, tag);
  range = TFrameRange(first, last);
}
