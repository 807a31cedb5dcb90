#pragma once
// The edits that compute new sample values: reverse, redraw, invert phase
// and DC offset removal. Their TWave entry points are in
// TWaveSampleRewriting.cpp; here are the records they take, the block
// callbacks that invert and subtract, the DC measurement and the command
// that measures, asks and removes.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/document/TSampleBlock.h"

#include <vector>

class TWave;

// One point of a redraw: a frame and the value it gets (full scale +-1).
struct TRedrawPoint
{
  frame_t position = 0;
  float value = 0.0f;
};

// Which channels a redraw writes.
enum ERedrawChannels
{
  kRedrawAllChannels = -1, // any negative value
  kRedrawFirstChannel = 0,
  kRedrawSecondChannel = 1 // and so on: the channel of that index
};

// What the DC measurement adds up: one sum per processed channel (in the
// order of the channel mask) and the frames added.
struct TDcMeasurement
{
  std::vector<double> sums;
  qint64 frames = 0;
};

// Below this level (-90 dB of full scale) an offset is not worth removing.
constexpr float kDcOffsetThreshold = 3.1622776e-05f;

// Every sample with its sign bit flipped (0.0 becomes -0.0), so that two
// inversions give back every bit.
int InvertPhaseBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag);
// Each sample less its channel's offset; user data: a std::vector<float> of
// offsets by channel index (missing ones count as 0).
int SubtractOffsetBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag);
// Adds every channel's samples to its sum in a TDcMeasurement (analysis).
int AccumulateDcBlock(void* user, TSampleBlock& input, int callFlag);

// The DC offset command over the document's process range and channels:
// measures, and unless silent asks before removing them, with the offsets in
// percent of full scale (one undo step "Remove DC Offset"; declined: a
// cancelled error). A document without a substantial offset is refused with
// the text that says so, silently when silent. Failures are returned for the
// command to show. Edit mode 1 is the Mid/Side display.
TStatus EliminateDcOffset(TWave* document, bool silent, int editMode);
