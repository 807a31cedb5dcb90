#pragma once
// How well a loop joins: the audio around two positions of the file (the
// loop start and the exclusive loop end) compared over a full window of
// several wave cycles and over a narrow window of about a millisecond,
// each scored from about 0 to 1000 (1000 for identical audio).
#include "engine/loops/ChannelBuffers.h"
#include "engine/loops/TLoopTuner.h"

#include <QString>

// Which scores ComputeLoopMatch computes.
enum class ELoopMatchMode : int
{
  kFull = 1,
  kNarrow = 2,
  kBoth = 3, // answers the full score, writes "full / narrow"
};

// The score of a comparison whose audio could not be read.
constexpr int kLoopMatchFailed = 2147483647;

// The working record of a search: the file's geometry and the two windows'
// buffers, which only grow. With caching the moving window is served from
// blocks of at least 48 Ki frames aligned to 16 Ki frames, and a repeated
// request is served from the buffer.
class TLoopMatchCache
{
public:
  explicit TLoopMatchCache(TLoopTuner& host);

  // Fills buffer index (1 around the first position, 0 around the second)
  // with count frames from start; false when the host's read or the memory
  // failed. The window then lies at Window(index).
  bool Fetch(int index, frame_t start, frame_t count, bool cached);
  const float* Window(int index, int channel) const;
  void FreeBuffers();

  TLoopTuner& host;
  int channels = 0;
  int sampleRate = 0;
  frame_t fileLength = 0;

private:
  bool EnsureBuffer(int index, frame_t frames);

  TLoopChannelBuffers m_buffers[2];
  frame_t m_lastStart[2] = {-1, -1};
  frame_t m_lastCount[2] = {0, 0};
  frame_t m_offset[2] = {0, 0};
  frame_t m_blockStart[2] = {-1, -1};
  frame_t m_blockLength[2] = {0, 0};
};

// The constant that scales a distance of sums of absolute differences so
// that a full-scale sine against its own negation scores about 0.
float LoopMatchScale();

// The score of a (around the first position) against b; accuracy 1 to 9
// sets the full window (about 1.1 to 10 ms each side). Without a cache a
// temporary one is used. text gets "%d / %d" in mode kBoth.
int ComputeLoopMatch(TLoopTuner& host, frame_t a, frame_t b, ELoopMatchMode mode, int accuracy,
                     QString* text = nullptr, TLoopMatchCache* cache = nullptr);
