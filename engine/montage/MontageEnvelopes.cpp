/*
 * Scales a block of channel buffers by one envelope: it looks the envelope up by its code, passes
 * over the frames before the clip start, then walks the curve table and handles one run of frames
 * per segment. Each run chooses its loop once, for a flat stretch, a plain slope or a slope under
 * a pan law. The walker is set up anew in each call, so nothing carries over between blocks.
 */
#include "engine/montage/MontageEnvelopes.h"

#include "model/audio/LevelMath.h"
#include "model/audio/TEnvelopeReader.h"

#include <algorithm>

namespace {

double ChannelGain(double value, int law, int channel)
{
  return law < 0 ? value : PanToChannelGain(value, law, channel == 0);
}

} // namespace

void ApplyEnvelopeToBlock(const TEnvelopeSet& set, qint32 code, float* const* channels, int channelCount,
                          frame_t clipPosition, int frames, int law)
{
  if (frames <= 0 || channelCount <= 0)
    return;
  const int index = FindEnvelopeIndexOfFunction(set, code);
  if (index < 0)
    return;
  const TEnvelope& envelope = set[size_t(index)];
  const auto& points = envelope.Points();
  if (envelope.Curve().empty()) {
    // A flat envelope whose table was never built still holds its value.
    if (points.size() == 2 && points[0].value == points[1].value && points[0].value != 1.0f)
      for (int c = 0; c < channelCount; ++c)
        for (int i = std::max<frame_t>(0, -clipPosition); i < frames; ++i)
          channels[c][i] *= float(ChannelGain(points[0].value, law, c));
    return;
  }
  // Frames before the clip start are not the clip's.
  int at = clipPosition < 0 ? int(std::min<frame_t>(-clipPosition, frames)) : 0;
  TEnvelopeSegmentWalker walker;
  walker.Reset(&envelope.Curve());
  walker.Seek(double(clipPosition + at));
  while (at < frames) {
    const frame_t position = clipPosition + at;
    walker.Advance(double(position));
    // The stretch this segment holds: up to the next entry of the table.
    int run = frames - at;
    // With the position at 100 and the next entry at 130, a block with 512 frames left gets a run
    // of 30. The run is at least 1, so the loop ends.
    if (!walker.IsEmpty() && !walker.IsPastLast()) {
      const frame_t next = walker.At(walker.Index() + 1).position;
      if (next > position)
        run = int(std::min<frame_t>(run, next - position));
    }
    double slope = 0, offset = 1;
    walker.Segment(double(position), &slope, &offset);
    if (slope == 0) {
      for (int c = 0; c < channelCount; ++c) {
        const float gain = float(ChannelGain(offset, law, c));
        if (gain == 1.0f)
          continue;
        float* data = channels[c] + at;
        for (int i = 0; i < run; ++i)
          data[i] *= gain;
      }
    } else if (law < 0) {
      // The line is taken over clip positions, not from the start of the run, hence position + i.
      for (int i = 0; i < run; ++i) {
        const float gain = float(slope * double(position + i) + offset);
        for (int c = 0; c < channelCount; ++c)
          channels[c][at + i] *= gain;
      }
    } else {
      // The pan gain need not be linear in the value, so it is worked out for each frame and
      // channel.
      for (int i = 0; i < run; ++i) {
        const double value = slope * double(position + i) + offset;
        for (int c = 0; c < channelCount; ++c)
          channels[c][at + i] *= float(ChannelGain(value, law, c));
      }
    }
    at += run;
  }
}
