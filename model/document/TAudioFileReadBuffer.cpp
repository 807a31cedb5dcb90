/*
 * Sets up a reader's block cache, with a default size that follows the channel count and access
 * mode.
 */
#include "model/document/TAudioFileReadBuffer.h"

#include <algorithm>

int TAudioFileReadBuffer::DefaultBlockCount(int channelCount, const TFileAccessOptions& options)
{
  // A count below 1 is taken as one channel; two channels give 6 blocks for streaming, else 2.
  const int channels = std::max(channelCount, 1);
  return options.mode & TFileAccessOptions::kStreaming ? channels * 3 : channels;
}

TAudioFileReadBuffer::TAudioFileReadBuffer(int channelCount, const TFileAccessOptions& options, int blocks,
                                           bool readAhead)
    : TMultiFileBuffer(kRead, std::max(channelCount, 1),
                       blocks > 0 ? blocks : DefaultBlockCount(channelCount, options), options.cacheMode,
                       options.limit, kPerThreadKiB)
{
  SetReadAhead(readAhead);
}
