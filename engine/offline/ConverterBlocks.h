#pragma once
// The sample-rate converter spoken to through the block callback of range
// processing: each input block is converted as it comes, output beyond one
// call is fetched by calling again, and the end of the input drains what
// the converter still holds.
#include "model/audio/TMultiChannelFifo.h"
#include "model/audio/TSampleRateConverter.h"
#include "model/document/TSampleBlock.h"

#include <memory>

class TConverterBlocks
{
public:
  explicit TConverterBlocks(std::unique_ptr<TSampleRateConverter> converter);
  // user: a TConverterBlocks.
  static int ProcessBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag);

private:
  int Answer(int status, TSampleBlock& output);

  std::unique_ptr<TSampleRateConverter> m_converter;
  TMultiChannelFifo m_input;
  TMultiChannelFifo m_output;
  bool m_ended = false;
  bool m_flushing = false;
};
