/*
 * Computes selection, region and cursor values from its arguments alone, reading marker positions
 * through a const sequence. Ranges include both ends, so a last frame below the first means empty,
 * and 1..0 is the form returned for no result.
 */
#include "model/document/WaveSelectionRules.h"

#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <algorithm>
#include <cmath>

std::vector<TFrameRange> SelectionRepaintPieces(TFrameRange before, TFrameRange after)
{
  std::vector<TFrameRange> pieces;
  auto add = [&pieces](frame_t first, frame_t last) {
    if (first <= last)
      pieces.emplace_back(first, last);
  };
  // Changing 10..20 to 15..30 yields 10..14 and 21..30; the shared 15..20 is left out. An empty
  // 1..0 beside 10..20 takes the other branch, where add drops it.
  const bool overlap = before.first <= after.last && after.first <= before.last;
  if (overlap) {
    add(std::min(before.first, after.first), std::max(before.first, after.first) - 1);
    add(std::min(before.last, after.last) + 1, std::max(before.last, after.last));
  } else {
    add(before.first, before.last);
    add(after.first, after.last);
  }
  return pieces;
}

int RepaintCodeForChannels(quint64 mask)
{
  if (mask == 1)
    return kViewRepaintLeft;
  if (mask == 2)
    return kViewRepaintRight;
  return kViewRepaintAllChannels;
}

TFrameRange ProcessRange(TFrameRange selection, frame_t length, bool processAllIfNoSelection, bool& wholeFile)
{
  wholeFile = false;
  if (!selection.IsEmpty())
    return selection;
  if (processAllIfNoSelection) {
    wholeFile = true;
    return {0, length - 1};
  }
  return {1, 0};
}

TFrameRange RegionAt(const TMarkerSequence* markers, frame_t position, frame_t length)
{
  if (position < 0 || !markers || markers->IsEmpty())
    return {0, length - 1};
  frame_t start = 0;
  bool haveStart = false;
  frame_t next = -1;
  for (int i = 0; i < markers->Count(); ++i) {
    const frame_t at = markers->At(i)->GetPosition();
    // The markers need not be sorted: the scan keeps the largest position at or before the target
    // and the smallest after it. Markers at 100 and 400 with position 250 give 100..399.
    if (at <= position && (!haveStart || at > start)) {
      start = at;
      haveStart = true;
    } else if (at > position && (next < 0 || at < next)) {
      next = at;
    }
  }
  start = std::min(start, length - 1);
  frame_t end;
  if (next < 0)
    end = length - 1;
  else if (next > start)
    end = std::min(next - 1, length - 1);
  else
    end = start;
  // A single-frame region also counts as nothing to select: markers at 10 and 11 give start 10 and
  // end 10, hence 1..0.
  if (start >= end)
    return {1, 0};
  return {start, end};
}

quint64 NextCursorChannelMask(quint64 mask)
{
  switch (mask) {
  case 1:
    return 2;
  case 2:
    return 3;
  default:
    return 1;
  }
}

frame_t ScrollableExtent(frame_t length, double sampleRate)
{
  const frame_t share = frame_t(std::floor(0.4 * double(length)));
  const frame_t minute = frame_t(60.0 * sampleRate);
  // At 44100 Hz the minute is 2646000 frames, so the 0.4 share wins only for lengths above
  // 6615000.
  return length + std::max(share, minute);
}
