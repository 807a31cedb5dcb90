#pragma once
// The block cache through which a reader takes the samples of a document's
// source files; one per reader.
#include "foundation/core/TMultiFileBuffer.h"
#include "foundation/core/TObject.h"
#include "model/file/TFileAccessOptions.h"

class TAudioFileReadBuffer : public TMultiFileBuffer, public TListElement
{
public:
  static constexpr int kPerThreadKiB = 2000;

  // blocks 0: three per channel for streaming access, else one per channel.
  TAudioFileReadBuffer(int channelCount, const TFileAccessOptions& options, int blocks, bool readAhead);

  static int DefaultBlockCount(int channelCount, const TFileAccessOptions& options);
};
