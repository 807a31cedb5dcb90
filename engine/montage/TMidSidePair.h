#pragma once

// The two halves of a mid/side track pair on their way to the output: the
// mid track's block and the side track's block, each in a one-channel line
// that drops its chain's latency once at the start, so that the halves
// line up before they are decoded to left and right. Sized before the
// stream; writing and taking allocate nothing.

#include <vector>

class TMidSidePair
{
public:
  enum EHalf
  {
    kMid = 0,
    kSide = 1
  };

  void Prepare(int capacity);
  // Appends the frames of the half (the first block drops `latency` frames).
  void Write(EHalf half, const float* frames, int count, int latency);
  // The frames both halves hold.
  int Waiting() const;
  // The larger latency the halves were written with.
  int GetLatency() const;
  // Decodes `count` waiting frames into left and right: with both halves
  // heard, mid + side and mid - side; with the mid alone heard, the mid on
  // both; else the side on both. The frames are consumed.
  void Take(float* left, float* right, int count, bool midHeard, bool sideHeard);

private:
  struct TLine
  {
    std::vector<float> frames;
    int fill = 0;
    int skip = -1; // frames still to drop; -1 before the first block
    int latency = 0;
  };
  TLine m_lines[2];
};
