#pragma once
// Iterators that read a channel of a document through a read buffer. The
// cached kind remembers which output buffer it fills; documents keep arrays
// of them per reader id, read agents keep their own.
#include "model/document/TVirtualFileIterator.h"

class TAudioFileReadBuffer;
class TVirtualWave;

class TWaveInputIterator : public TVirtualFileIterator
{
public:
  TWaveInputIterator(const TFileAccessOptions& options, TAudioFileReadBuffer* buffer, int bufferIndex,
                     const TVirtualWave* wave, frame_t first, frame_t last, int channels);
};

class TWaveInputCachedIterator : public TVirtualFileIterator
{
public:
  explicit TWaveInputCachedIterator(const TFileAccessOptions& options);

  int m_outputIndex = 0;
};
