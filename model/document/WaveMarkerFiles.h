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

// The markers of an audio-file document in their companion file and in its
// file's sampler record.

// Reads the markers from the configuration, or from the document's
// companion file when none is given (a missing file is no error), adds the
// markers of the main file's format reader and then those stored in the
// chunks of a WAVE file (but none that would stand twice), then gives the document its main
// file's sampler loops. Nothing happens for a document without a name chosen
// by the user.
void ReadWaveMarkers(TWave& wave, const TConfig* config = nullptr);

// Reads the markers of the "pgmk" chunk inside the document's file; nothing
// when the file's type record carries no metadata or the chunk is missing.
void ReadWaveMarkerChunk(TWave& wave);
// The markers of a document just opened from its file: from the chunk inside
// the file for the lossless type that keeps them there, else as
// ReadWaveMarkers without a configuration.
void ReadOpenedWaveMarkers(TWave& wave);

// Shares the record with the document (a copy moved back by shift when
// shift is not 0), turns its loops into loop markers when the document has
// none yet, and updates the document's loop-marker flag.
void ApplyWaveSamplerInfo(TWave& wave, std::shared_ptr<TSamplerInfo> info, frame_t shift);

// The "pgmk" chunk of the document's markers, scaled by ratio; none when no
// marker is saved.
std::unique_ptr<Riff::Chunk> BuildWaveMarkerChunk(const TWave& wave, double ratio);
// The sampler record of the document's loops (within first ... last when
// given), scaled by ratio; none without loops.
std::shared_ptr<TSamplerInfo> BuildWaveSamplerInfo(const TWave& wave, frame_t first = -1, frame_t last = -2,
                                                   float ratio = 1.0f);

// Scales the markers by ratio (when not 1; the document's own only with
// clearUndo, when it now stands for the written file, else a copy written
// for it), writes the companion file of name, makes the markers the saved
// ones and, with clearUndo, clears the undo and redo lists. The companion file is written only while the
// "WriteMrkMarkers" preference is on; a companion file that could not be
// written answers its error.
TStatus WriteWaveMarkersScaled(TWave& wave, const TFileName& name, bool force, bool onlyIfNeeded,
                               bool clearUndo, double ratio);
// The markers a file written from the document carries inside: a copy of the
// document's markers, stretched over the document's length to the written
// rate when that is not 0 and differs; none while neither "WriteRiffMarkers"
// nor "WriteBwfMarkers" is on.
std::unique_ptr<TMarkerSequence> BuildEmbeddedMarkers(const TWave& wave, int writtenRate);
