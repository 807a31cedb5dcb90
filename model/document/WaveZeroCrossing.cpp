/*
 * Walks frames one by one toward a limit, remembering the last sample of each examined channel and
 * testing the new one against it. A reader callback supplies the samples, so the search knows
 * nothing of files or documents.
 */
#include "model/document/WaveZeroCrossing.h"

#include <algorithm>
#include <cmath>

namespace {
bool Crosses(int kind, qint16 previous, qint16 current)
{
  switch (kind) {
  case kAnyZeroCrossing:
    // A zero sample counts at once; moving on from 0 to -5 is then no second crossing, but 0 to 5
    // is.
    return current == 0 || (current > 0) != (previous > 0);
  case kRisingZeroCrossing:
    return previous <= 0 && current >= 0 && current >= previous;
  default:
    return previous >= 0 && current <= 0 && current <= previous;
  }
}
} // namespace

int ZeroCrossingStepLimit(double sampleRate, int scanRangeMs)
{
  return std::max(1, static_cast<int>(std::floor(sampleRate * scanRangeMs / 1000.0)));
}

frame_t FindZeroCrossing(const TZeroCrossingSearch& search, const TZeroCrossingReader& read)
{
  const frame_t from = search.from;
  if (from == search.limit || (!search.left && !search.right))
    return from;
  const bool forward = from < search.limit;
  int kind = search.kind;
  frame_t frame;
  if (forward) {
    // Starts one frame early, because the first frame read only fills previous: from 100 with
    // shift 0 begins at 99. With maxSteps 1 nothing can be found.
    frame = std::max<frame_t>(0, from + search.shift - 1);
  } else {
    frame = std::min<frame_t>(search.length - 1, from + search.shift + 1);
    // Read backward, a rising crossing falls.
    if (kind != kAnyZeroCrossing)
      kind = kind == kRisingZeroCrossing ? kFallingZeroCrossing : kRisingZeroCrossing;
  }
  const int step = forward ? 1 : -1;
  qint16 previous[2] = {0, 0};
  for (int n = 0; n < search.maxSteps && (forward ? frame <= search.limit : frame >= search.limit);
       ++n, frame += step) {
    for (int channel = 0; channel < 2; ++channel) {
      if (!(channel == 0 ? search.left : search.right))
        continue;
      qint16 sample = 0;
      if (!read(channel, frame, sample))
        return from;
      const bool found = n > 0 && Crosses(kind, previous[channel], sample);
      previous[channel] = sample;
      if (found) {
        if (kind == kAnyZeroCrossing || (channel == 1 && search.left))
          return frame;
        // A rise from -3 at 99 to 5 at 100 answers 99 going forward and 100 going backward, the
        // last frame before the crossing in reading order.
        return frame - step;
      }
    }
  }
  return from;
}
