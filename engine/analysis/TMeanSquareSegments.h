#pragma once

// The running mean square of one channel over a whole chunk, cut into eight
// segments that run side by side in the lanes of the 512-bit registers, or
// of two 256-bit halves with the same bits (as the loudness weighs), summed up stretch by stretch as the
// analysis wants it. A first pass runs each segment from rest, which tells what its own samples leave at its
// end; each segment's true start follows from the one before. The second pass runs every segment from its
// true start and keeps, lane by lane, the loudest and quietest value with the first frame that has it and the
// sum of the squares where the mean square is at or above the threshold; where a stretch ends inside a lane,
// that lane's part is handed to the stretch. No value is stored: a chunk is read twice, and written nowhere.

#include <cstdint>

// What one stretch of a chunk holds. Offsets are from the chunk's start.
struct TMeanSquareStretch
{
  double largest = 0.0;
  int largestAt = -1; // the first frame with the largest value
  double smallest = 0.0;
  int smallestAt = -1; // the first frame with the smallest value
  double sumAboveThreshold = 0.0;
  int64_t countAboveThreshold = 0;
  double last = 0.0; // the value at the stretch's last frame
};

class TMeanSquareSegments
{
public:
  static constexpr int kSegments = 8;

  // `smoothing`: what the mean square keeps of itself from frame to frame;
  // for chunks of kSegments × segmentLength frames.
  TMeanSquareSegments(double smoothing, int segmentLength);

  int GetChunkFrames() const { return kSegments * m_length; }
  // Where the processor has AVX2 (UseAvx2) only. `ends`:
  // where each of the `count` stretches ends (exclusive), ascending, the
  // last at the chunk's end; every stretch holds a frame at least.
  // `meanSquare`: the value before the chunk's first frame; it becomes the
  // value at its last.
  void Summarize(double& meanSquare, const float* x, const int* ends, int count, double threshold,
                 TMeanSquareStretch* stretches) const;

private:
  double m_smoothing;
  double m_rest;
  double m_overSegment; // what a segment's start still counts at its end
  int m_length;
};
