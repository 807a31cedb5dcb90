/*
 * Finds, edits, applies and stores the envelopes of a vector. Searches run from the front, so the
 * first match counts, and the pointers they return go stale once the vector grows, shrinks or is
 * replaced. ApplyClipEnvelope looks its envelope up by exact code and multiplies it into sample
 * buffers. Writing and reading share one layout: a count under "Siz" and numbered "E" entries.
 */
#include "model/audio/TEnvelopeSet.h"

#include "model/audio/LevelMath.h"
#include "model/audio/TEnvelopeReader.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <algorithm>

TEnvelope* FindVolumeEnvelope(TEnvelopeSet& set, bool firstChannel)
{
  for (TEnvelope& e : set) {
    const qint32 code = e.GetFunction();
    if (!IsVolumeFunction(code))
      continue;
    // Only the other channel's own code is ruled out, so a volume code that is neither of the two
    // serves both channels.
    if (firstChannel ? code != kEnvelopeVolumeSecond : code != kEnvelopeVolume)
      return &e;
  }
  return nullptr;
}

TEnvelope* FindPanEnvelope(TEnvelopeSet& set)
{
  for (TEnvelope& e : set) {
    if (e.GetFunction() == kEnvelopePan)
      return &e;
  }
  return nullptr;
}

TEnvelope* FindSelectedEnvelope(TEnvelopeSet& set)
{
  for (TEnvelope& e : set) {
    if (e.GetFlags() & kEnvelopeShown)
      return &e;
  }
  return nullptr;
}

int FindEnvelopeByFunction(TEnvelopeSet& set, qint32 code, TEnvelope** first, TEnvelope** second)
{
  TEnvelope* a = nullptr;
  TEnvelope* b = nullptr;
  for (TEnvelope& e : set) {
    if (e.GetFunction() == code) {
      // An exact match fills both outputs, so one envelope counts as 2 in the result.
      a = b = &e;
      break;
    }
  }
  if (!a) {
    const qint32 low = code & 0xFFFF;
    // The high half stays in its upper bits, because it is compared with whole codes: 0x00020001
    // looks for 0x00000001 and 0x00020000. A half of zero is not looked for.
    const qint32 high = code & 0xFFFF0000;
    for (TEnvelope& e : set) {
      if (!a && low && e.GetFunction() == low)
        a = &e;
      if (!b && high && e.GetFunction() == high)
        b = &e;
    }
  }
  if (first)
    *first = a;
  if (second)
    *second = b;
  return (a ? 1 : 0) + (b ? 1 : 0);
}

int FindEnvelopeIndexOfFunction(const TEnvelopeSet& set, qint32 code)
{
  for (size_t i = 0; i < set.size(); ++i) {
    if (set[i].GetFunction() == code)
      return static_cast<int>(i);
  }
  return -1;
}

int IndexOfEnvelope(const TEnvelopeSet& set, const TEnvelope* envelope)
{
  for (size_t i = 0; i < set.size(); ++i) {
    if (&set[i] == envelope)
      return static_cast<int>(i);
  }
  return -1;
}

int RemoveNeutralEnvelopes(TEnvelopeSet& set)
{
  return static_cast<int>(std::erase_if(set, [](const TEnvelope& e) { return e.IsNeutral(); }));
}

void ResetSubFunctions(TEnvelopeSet& set)
{
  for (TEnvelope& e : set)
    e.SetSubFunction(0);
}

void RemoveEffectLevelEnvelopes(TEnvelopeSet& set, int slotCount)
{
  std::erase_if(set, [slotCount](const TEnvelope& e) {
    const qint32 code = e.GetFunction();
    // The low half decides when it is nonzero, otherwise the high one. The mask after the shift
    // drops the sign bits of a negative code.
    const qint32 half = (code & 0xFFFF) ? code & 0xFFFF : (code >> 16) & 0xFFFF;
    if (half < kEnvelopeFirstEffectLevel || half > kEnvelopeLastEffectLevel)
      return false;
    return half - kEnvelopeFirstEffectLevel >= slotCount;
  });
}

void RecomputeEnvelopeSet(TEnvelopeSet& set)
{
  for (TEnvelope& e : set)
    e.Recompute();
}

void ClearEnvelopeSetCaches(TEnvelopeSet& set)
{
  for (TEnvelope& e : set)
    e.ClearCurve();
}

bool EnvelopeSetsEqual(const TEnvelopeSet& a, const TEnvelopeSet& b)
{
  // The sizes must be compared first, since std::equal reads as many elements from b as a has.
  // Order counts too.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](const TEnvelope& x, const TEnvelope& y) { return x.Equals(y); });
}

void EnsureDefaultEnvelope(TEnvelopeSet& set, qint32 code, double length)
{
  if (!set.empty())
    return;
  TEnvelope envelope;
  envelope.SetFunction(code);
  envelope.SetFlags(kEnvelopeShown);
  envelope.InitFlatPoints(length);
  set.push_back(std::move(envelope));
}

namespace {
void MultiplyAll(float* const* channels, int channelCount, int from, int frames, float factor)
{
  for (int c = 0; c < channelCount; ++c) {
    float* __restrict data = channels[c];
    for (int i = from; i < frames; ++i)
      data[i] *= factor;
  }
}
} // namespace

// Takes one of three paths: plain level without an envelope, one gain per channel for a flat
// envelope, or a gain per frame. With clipPosition -100 and 256 frames, work starts at frame 100;
// with -1000 it starts at 256 and nothing changes.
void ApplyClipEnvelope(const TEnvelopeSet& set, qint32 code, float* const* channels, int channelCount,
                       frame_t clipPosition, int frames, float level, int law)
{
  if (frames <= 0 || channelCount <= 0)
    return;
  // Frames before the clip start are not the clip's.
  const int from = clipPosition < 0 ? static_cast<int>(std::min<frame_t>(-clipPosition, frames)) : 0;
  const int index = FindEnvelopeIndexOfFunction(set, code);
  if (index < 0) {
    if (level != 1.0f)
      MultiplyAll(channels, channelCount, from, frames, level);
    return;
  }
  const TEnvelope& envelope = set[index];
  auto gainFor = [law](double value, int channel) {
    // Any channel after the first gets the second channel's pan gain.
    return law < 0 ? value : PanToChannelGain(value, law, channel == 0);
  };
  const auto& points = envelope.Points();
  if (points.size() == 2 && points[0].value == points[1].value) {
    for (int c = 0; c < channelCount; ++c) {
      // Pan gains differ by channel, so MultiplyAll gets a one-element array each time.
      float* one[] = {channels[c]};
      MultiplyAll(one, 1, from, frames, static_cast<float>(gainFor(points[0].value, c) * level));
    }
    return;
  }
  for (int c = 0; c < channelCount; ++c) {
    // Each channel starts its own reader at the first frame, because Advance has carried the
    // previous one to the end of the buffer.
    TEnvelopeReader reader;
    reader.Start(static_cast<double>(clipPosition + from), &envelope);
    float* data = channels[c];
    for (int i = from; i < frames; ++i) {
      reader.Advance(static_cast<double>(clipPosition + i));
      data[i] *= static_cast<float>(gainFor(reader.Evaluate(), c) * level);
    }
  }
}

void WriteEnvelopeSet(const TEnvelopeSet& set, TTaggedOutputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  stream.SetValue(static_cast<int>(set.size()), "Siz");
  for (size_t i = 0; i < set.size(); ++i)
    set[i].WriteState(stream, "E", static_cast<int>(i));
}

bool ReadEnvelopeSet(TEnvelopeSet& set, TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return false;
  // Reading into a local set replaces the old one in a single step; a missing section has already
  // returned and left it alone.
  TEnvelopeSet read;
  const int count = std::max(stream.GetValue(0, "Siz"), 0);
  // A negative count reads nothing, and a count that is too high ends at the first missing entry.
  for (int i = 0; i < count && stream.ExistKey("E", i); ++i) {
    TEnvelope envelope;
    if (envelope.RestoreState(stream, false, "E", i))
      read.push_back(std::move(envelope));
  }
  set = std::move(read);
  return true;
}
