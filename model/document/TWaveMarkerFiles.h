#pragma once
// Where an audio-file document's markers are stored besides the document:
// the markers' companion file, the "pgmk" chunk inside the file and the
// sampler record.
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <memory>

class TConfig;
class TMarkerSequence;
class TWave;
struct TSamplerInfo;
namespace Riff {
struct Chunk;
}

class TWaveMarkerFiles
{
public:
  // Reads the markers from the configuration, or from the companion file
  // when none is given (a missing file is no error), adds the markers of the
  // main file's format reader and then those stored in the chunks of a WAVE
  // file (but none that would stand twice), then applies the main file's
  // sampler loops. Nothing happens without a name chosen by the user.
  static void ReadMarkers(TWave& document, const TConfig* config = nullptr);
  // Reads the markers of the "pgmk" chunk inside the document's file;
  // nothing when the file's type record carries no metadata or the chunk is
  // missing.
  static void ReadMarkerChunk(TWave& document);
  // Writes the companion file of name (see TMarkerCompanionFile::Write) while
  // the "WriteMrkMarkers" preference is on; a file that could not be written
  // answers its error.
  static TStatus WriteMarkerFile(const TWave& document, TMarkerSequence* markers, const TFileName& name,
                                 bool force, bool onlyIfNeeded, TConfig* target = nullptr);
  // The "pgmk" chunk of the markers, scaled by ratio; none when no marker is
  // saved.
  static std::unique_ptr<Riff::Chunk> BuildMarkerChunk(const TWave& document, double ratio);
  // The sampler record of the loops (within first ... last when given),
  // scaled by ratio; none without loops.
  static std::shared_ptr<TSamplerInfo> BuildSamplerInfo(const TWave& document, frame_t first = -1,
                                                        frame_t last = -2, float ratio = 1.0f);
  // Shares the record (a copy moved back by shift when shift is not 0),
  // turns its loops into loop markers when there are none yet, and updates
  // the loop-marker flag.
  static void ApplySamplerInfo(TWave& document, std::shared_ptr<TSamplerInfo> info, frame_t shift);
  // Scales the markers by ratio (when not 1; the document's own only with
  // clearUndo, when it now stands for the written file, else a copy written
  // for it), writes the companion file of name, makes the markers the saved
  // ones and, with clearUndo, clears the undo and redo lists.
  static TStatus WriteMarkersScaled(TWave& document, const TFileName& name, bool force, bool onlyIfNeeded,
                                    bool clearUndo, double ratio);
};
