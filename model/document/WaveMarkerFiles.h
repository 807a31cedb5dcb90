#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/metadata/riff/WaveMarkerPreferences.h"

#include <memory>

namespace Riff {
struct Chunk;
}
class TConfig;
class TMarkerSequence;
class TWave;
struct TSamplerInfo;

// The markers of an audio-file document as it opens and as its files carry
// them inside; the document's own reading and writing of its companion file
// and sampler record are TWave members (WaveMarkerFiles.cpp).

// The markers of a document just opened from its file: from the chunk inside
// the file for the lossless type that keeps them there, else as
// TWave::ReadMarkers without a configuration.
void ReadOpenedWaveMarkers(TWave& wave);

// The markers a file written from the document carries inside: a copy of the
// document's markers, stretched over the document's length to the written
// rate when that is not 0 and differs; none while neither "WriteRiffMarkers"
// nor "WriteBwfMarkers" is on.
std::unique_ptr<TMarkerSequence> BuildEmbeddedMarkers(const TWave& wave, int writtenRate);
