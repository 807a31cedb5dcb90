#pragma once

#include "model/document/TSafeAudioFileWriter.h"

// The audio of a source at another sample rate, for saving: reads the
// source in blocks and hands out its frames converted, up to the frames
// the whole source lasts at the new rate (TSincResampler::OutputLength),
// and 0 after them. The source answers `channels` channels.
TSafeAudioFileWriter::TSource ResampledSource(TSafeAudioFileWriter::TSource source, int channels,
                                              int inputRate, int outputRate, int quality);

// The quality a save converts at: the best, as nothing waits for it.
inline constexpr int kSaveConversionQuality = 3;
