/*
 * Shares out a rendering's change of length over the ranges it came from, in proportion to each
 * range's length. The plan and the marker stretching use the same ScaledLength, so markers and
 * audio agree.
 */
#include "model/document/RenderedRangePlan.h"

#include "model/audio/TMarkerSequence.h"

namespace {

frame_t ScaledLength(frame_t length, frame_t expected, frame_t rendered)
{
  if (expected == 0 || rendered == expected)
    return length;
  // The fraction is cut off: 100 frames at 450 rendered for 300 expected become 150.
  return frame_t(double(length) * double(rendered) / double(expected));
}

} // namespace

QVector<TRangeReplacement> PlanRangeReplacements(const QVector<TFrameRange>& ranges, frame_t expected,
                                                 frame_t rendered)
{
  QVector<TRangeReplacement> plan;
  frame_t output = 0, shift = 0;
  for (const TFrameRange& range : ranges) {
    const frame_t length = range.last - range.first + 1;
    const frame_t scaled = ScaledLength(length, expected, rendered);
    // Targets assume the entries are applied in order. For ranges 0-99 and 200-299 rendered from
    // 200 to 300 frames, the second takes source 150-299 and replaces 250-349.
    plan.append({output, output + scaled - 1, range.first + shift, range.last + shift});
    shift += scaled - length;
    output += scaled;
  }
  return plan;
}

bool StretchMarkersForRendering(TMarkerSequence& markers, const QVector<TFrameRange>& ranges, frame_t first,
                                frame_t last, frame_t expected, frame_t rendered)
{
  if (rendered == expected)
    return false;
  if (ranges.isEmpty()) {
    markers.StretchPositions(first, last + 1, rendered);
    return true;
  }
  if (expected == 0)
    return false;
  // Going backwards keeps the positions of the earlier ranges valid while later ones change
  // length.
  for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
    const frame_t length = range->last - range->first + 1;
    markers.StretchPositions(range->first, range->last + 1, ScaledLength(length, expected, rendered));
  }
  return true;
}
