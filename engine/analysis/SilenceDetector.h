#pragma once
// Finds the non-silent regions of a stream of float samples and reports
// each finished one (start frame, length) to a callback. Two one-pole
// envelopes of the rectified signal follow it, a fast one (1 ms) and a slow
// one (20 ms); the slow one decides what is quiet and whether the level
// is steady, rising or falling, and short histories of both place a
// region's start at the quietest point before the sound and its end where
// the fast envelope fell to the silence level. Below -85 dB a falling
// envelope is zero; a region counts only once its slow envelope reached
// -60 dB. One caller, one thread; Process allocates nothing.
#include <QtGlobal>

// A finished region: context, start frame, length in frames (counted from
// the first frame after Init) and the two values handed through unchanged.
using TRegionCallback = void (*)(void* context, qint64 start, qint64 length, qint32 passA, qint32 passB);

// A ring of the last nine levels of an envelope, with where each was taken.
struct TLevelHistory
{
  static constexpr int kCapacity = 9;
  double levels[kCapacity] = {};
  qint64 positions[kCapacity] = {};
  int count = 0;
  int writeIndex = 0;

  void Push(double level, qint64 position);
  // The entry age steps back from the newest (0: the newest).
  int IndexBack(int age) const;
  int Oldest() const { return count == kCapacity ? writeIndex : 0; }
};

struct TSilenceDetectorState
{
  double fastCoef = 0, fastGain = 0;
  double slowCoef = 0, slowGain = 0;
  double fastEnv = 0, slowEnv = 0;
  double prevSlowEnv = 0, prevFastEnv = 0;
  double threshold = 0;
  double zeroLevel = 0; // -85 dB: a falling envelope below it is silence
  double armLevel = 0;  // -60 dB: a region must reach it once to count
  double sampleRate = 0;
  void* callbackContext = nullptr;
  qint32 channelCount = 0;
  qint64 minSilence = 0; // frames
  qint64 minRegion = 0;  // frames
  qint64 position = 0;
  qint64 decimationCount = 0;
  qint64 decimationPeriod = 1; // frames between history entries (0.3 ms)
  qint64 quietCount = 0;
  qint64 regionLength = 0; // 0 outside a region
  qint64 cutPosition = 0;  // 0: not chosen yet
  qint64 regionStart = 0;
  qint64 samplePosition = 0;
  qint32 passA = 0, passB = 0;
  TRegionCallback callback = nullptr;
  TLevelHistory fastHistory, slowHistory;
  bool stereo = false;
  bool armed = false;
  bool initial = true; // no loud, steady sample yet
};

// The detector's operations, called through a table the caller keeps.
struct TSilenceDetectorOps
{
  // Null when no memory can be had.
  TSilenceDetectorState* (*Create)(TRegionCallback callback, void* callbackContext, qint32 channelCount,
                                   double sampleRate);
  // Starts a new stream; the threshold is a linear level.
  void (*Init)(TSilenceDetectorState* state, double minRegionMs, double minSilenceMs, qint32 passA,
               qint32 passB, float threshold);
  void (*Free)(TSilenceDetectorState* state);
  // One block of frameCount frames (channel 0, and channel 1 of a stereo
  // stream, are read); frameCount 0 ends the stream. Answers 0.
  int (*Process)(TSilenceDetectorState* state, const float* const* channels, int frameCount);
};

void GetSilenceDetectorOps(TSilenceDetectorOps& table);
