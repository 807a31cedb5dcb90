#pragma once
// The zero-crossing search of the audio-file document on plain samples, so
// that selections can snap to a point where the waveform passes zero.
#include "model/audio/AudioTypes.h"

#include <functional>

enum EZeroCrossingKind
{
  kFallingZeroCrossing = 0,
  kRisingZeroCrossing = 1,
  kAnyZeroCrossing = 2,
};

// Reads one frame of channel 0 or 1 as a 16-bit sample; false when the
// channel's data has ended.
using TZeroCrossingReader = std::function<bool(int channel, frame_t frame, qint16& sample)>;

// How many frames a search may examine: the scan range in milliseconds at
// the sample rate, at least one.
int ZeroCrossingStepLimit(double sampleRate, int scanRangeMs);

struct TZeroCrossingSearch
{
  int kind = kRisingZeroCrossing; // the slope in forward time
  bool left = true;               // channels examined
  bool right = false;
  frame_t from = 0;
  frame_t limit = 0; // searched toward, inclusive; before from searches backward
  int shift = 0;
  frame_t length = 0; // of the document
  int maxSteps = 1;
};

// The frame of the first crossing between from and limit, or from when the
// data ends or none lies within the step limit. A rising or falling
// crossing answers the frame before the slope's zero side is left, except
// when the right channel finds it while the left is examined too.
frame_t FindZeroCrossing(const TZeroCrossingSearch& search, const TZeroCrossingReader& read);
