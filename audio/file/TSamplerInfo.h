#pragma once
// The sampler record of an audio file: two loops and the key data that
// sampler chunks carry.
#include <QString>

#include <cstdint>

// The key data: base note, detune, key range and velocity range; the block
// that sample attributes copy to and from the sampler record.
struct TSamplerKeyRange
{
  int32_t baseNote = 72;
  int32_t detune = 0; // cents
  int32_t lowNote = 0;
  int32_t highNote = 127;
  int32_t lowVelocity = 1;
  int32_t highVelocity = 127;

  bool operator==(const TSamplerKeyRange&) const = default;
};

struct TSamplerInfo : TSamplerKeyRange
{
  struct TLoop
  {
    int64_t start = -1;   // a loop is active when its start is not negative
    int64_t end = -1;     // exclusive
    int32_t playMode = 0; // 0 none, 1 forward, 3 forward and backward
    int32_t extra = -1;   // the value its end marker carries
    // The names of the loop-start and loop-end markers the loop came from.
    QString startName;
    QString endName;
    // The ids of those markers as a file format stores them; -1 for none.
    int32_t startMarkerId = -1;
    int32_t endMarkerId = -1;
    bool IsActive() const { return start >= 0; }
    bool operator==(const TLoop&) const = default;
  };

  TLoop loops[2];
  int32_t gain = 0; // dB

  // Scales the active loops (from the document's rate to the written one),
  // truncating toward zero; 1.0 changes nothing.
  void ScalePositions(double factor)
  {
    if (factor == 1.0)
      return;
    for (TLoop& loop : loops) {
      if (loop.start < 0)
        continue;
      loop.start = int64_t(double(loop.start) * factor);
      loop.end = int64_t(double(loop.end) * factor);
    }
  }

  bool operator==(const TSamplerInfo&) const = default;
};
