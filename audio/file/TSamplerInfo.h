#pragma once
// The sampler record of an audio file: two loops and the key data that
// sampler chunks carry.
#include <QString>

#include <cstdint>

struct TSamplerInfo
{
  struct TLoop
  {
    int64_t start = -1;   // a loop is active when its start is not negative
    int64_t end = -1;     // exclusive
    int32_t playMode = 0; // 0 none, 1 forward, 3 forward and backward
    int32_t extra = 0;
    // The names of the loop-start and loop-end markers the loop came from.
    QString startName;
    QString endName;
    bool IsActive() const { return start >= 0; }
    bool operator==(const TLoop&) const = default;
  };

  TLoop loops[2];
  int32_t baseNote = 60;
  int32_t detune = 0; // cents
  int32_t lowNote = 0;
  int32_t highNote = 127;
  int32_t lowVelocity = 1;
  int32_t highVelocity = 127;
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
