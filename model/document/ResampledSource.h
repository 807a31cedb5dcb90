#pragma once

#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TSampleBlock.h"

#include <memory>

// The audio of a source at another sample rate, for saving: reads the
// source in blocks and hands out its frames converted, up to the frames
// the whole source lasts at the new rate (TSincResampler::OutputLength),
// and 0 after them. The source answers `channels` channels.
TSafeAudioFileWriter::TSource ResampledSource(TSafeAudioFileWriter::TSource source, int channels,
                                              int inputRate, int outputRate, int quality);

// The same for the processing of a range (the encoders' path): a block
// callback that converts its input blocks, with the user data it needs.
// The input's frames it cannot put out at once wait for the next call.
struct TResamplingBlocks;
std::shared_ptr<TResamplingBlocks> MakeResamplingBlocks(int channels, int inputRate, int outputRate,
                                                        int quality);
int ResampleBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag);

// The quality a save converts at: the best, as nothing waits for it.
inline constexpr int kSaveConversionQuality = 3;
