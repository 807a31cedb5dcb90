#pragma once
// Writes one channel of a temporary document, sample by sample, through the
// document's write buffer: Store puts a value at the current frame, Next
// moves to the following one. Iterators over channels of one interleaved
// file share its blocks: they write frame by frame in step (each stores its
// sample before any moves on), since a block leaves the buffer once a
// channel moves past it.
#include "model/document/TVirtualFileIterator.h"

class TFileWriteBuffer2;
class TVirtualWave;

class TWaveOutputIterator : public TVirtualFileIterator
{
public:
  // Walks first ... last (last -1: the end) of the channel's file.
  TWaveOutputIterator(TFileWriteBuffer2* buffer, int channel, const TVirtualWave* file, frame_t first,
                      frame_t last);

  // False when the frame lies outside the window or its block could not be
  // had (the buffer could not write an earlier block).
  bool Store(double value);
  // False once the window is left.
  bool Next();

private:
  static TFileAccessOptions WriteOptions();
};
