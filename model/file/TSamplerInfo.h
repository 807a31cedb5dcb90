#pragma once
// The sampler record of an audio file: two loops and the key data that
// sampler chunks carry.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The sample attributes of an audio file: the data a sampler needs to map
// the sound onto a keyboard (the key that plays it at its own pitch, a fine
// detune, the key range and the velocity range). The block that a document
// keeps as its sample attributes and that the sampler record carries. The
// values are the ones a new record has.
struct TSampleAttributes
{
  int32_t leading = -1; // kept as stored; no editor shows or changes it
  int32_t baseNote = 72;
  int32_t detune = 0; // hundredths of a semitone, -50 to 50
  int32_t lowNote = 0;
  int32_t highNote = 127;
  int32_t lowVelocity = 1;
  int32_t highVelocity = 127;

  bool operator==(const TSampleAttributes&) const = default;
};

// What a Wave file's sampler chunks held beside the loops and the key
// data, as read: a file saved again carries it unchanged, and the unity
// note and pitch fraction as stored while the base note and detune they
// gave are still the record's.
struct TSamplerChunkFields
{
  // One loop record of the "smpl" chunk.
  struct TLoopRecord
  {
    uint32_t id = 0;
    uint32_t type = 0; // 0 forward, 1 alternating, 2 backward
    uint32_t start = 0;
    uint32_t end = 0; // inclusive
    uint32_t fraction = 0;
    bool operator==(const TLoopRecord&) const = default;
  };

  bool read = false; // the fields below come from a "smpl" chunk
  uint32_t manufacturer = 0;
  uint32_t product = 0;
  uint32_t samplePeriod = 0; // nanoseconds
  uint32_t unityNote = 60;
  uint32_t pitchFraction = 0;
  uint32_t smpteFormat = 0;
  uint32_t smpteOffset = 0;
  std::vector<TLoopRecord> loops;
  QByteArray samplerData;      // the sampler-specific bytes after the loop records
  bool withInstrument = false; // an "inst" chunk was read too

  bool operator==(const TSamplerChunkFields&) const = default;
};

struct TSamplerInfo : TSampleAttributes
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
  TSamplerChunkFields chunkFields;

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
