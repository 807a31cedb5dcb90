#pragma once

#include "foundation/core/TConfig.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/TMarkerSequence.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/file/TSamplerInfo.h"

#include <memory>

// The markers of an audio file kept outside its audio data.
//
// The companion file sits next to the audio file under the same name with
// the extension "mrk"; it is a TConfig named "Markers" in the configuration
// text form. Each saved marker is a section "Marker" indexed by the marker's
// place in the document's list at the time of writing (markers that are not
// saved leave gaps):
//
//   [Marker/0]
//   Name8=Intro        the name, "*" for an empty name ("Name" in old files)
//   Comment8=          the comment
//   Pos=44100          position in frames (64-bit)
//   Type=0             marker type
//   Flags=0            flags; bit 7 is never stored
//   Extra=-1           type-specific; for a loop end the play count, -1 endless
//
// Written files that carry it hold the same text as a "pgmk" chunk, followed
// by a zero byte. Unknown keys and sections are ignored when reading.
class TMarkerCompanionFile
{
public:
  static constexpr const char* kConfigName = "Markers";
  static constexpr const char* kExtension = "mrk";
  static constexpr const char* kChunkId = "pgmk";

  // The companion name of an audio file; empty for an empty name.
  static TFileName CompanionName(const TFileName& audioFile);

  // Adds the markers of the configuration in sorted order; markers of the
  // types 2 to 5 are not read. Answers how many were added.
  static int ReadConfig(const TConfig& config, TMarkerSequence& markers);
  // Puts every persistent marker into the configuration; answers how many.
  static int WriteConfig(const TMarkerSequence& markers, TConfig& config);

  // Writes the companion file of an audio file (see the class comment).
  // Without force, only a list whose modified flag is set is written; with
  // force and onlyIfNeeded, an empty list is written only to remove an
  // existing companion file. A list without persistent markers deletes the
  // companion file. With a target, the configuration is filled there (and no
  // file is touched when the audio name is empty), and the list's modified
  // flag is kept. enabled is the "WriteMrkMarkers" preference: when off,
  // nothing happens and the answer is success. A failure answers its error
  // (which names the companion file and the cause).
  static TStatus Write(TMarkerSequence* markers, const TFileName& audioFile, bool force, bool onlyIfNeeded,
                       TConfig* target, bool enabled = true);

  // The "pgmk" chunk of the markers with their positions scaled by ratio;
  // none when no marker is saved.
  static std::unique_ptr<Riff::Chunk> BuildChunk(const TMarkerSequence& markers, double ratio);
  // The markers of a "pgmk" chunk's payload; false when it does not read.
  static bool ReadChunk(const Riff::Chunk& chunk, TMarkerSequence& markers);
  // The "Markers" configuration of a "pgmk" chunk's payload; false when it
  // does not read.
  static bool ReadChunkConfig(const Riff::Chunk& chunk, TConfig& config);

  // The sampler record of the markers' first two loops (kept only when both
  // their markers are persistent, and with a range only when the loop lies
  // within first..last, positions then relative to first), scaled by ratio,
  // with the attribute block of attributes when given. None when there are
  // no loops and no attributes.
  static std::shared_ptr<TSamplerInfo> BuildSamplerInfo(const TMarkerSequence& markers,
                                                        const TSamplerInfo* attributes, frame_t first = -1,
                                                        frame_t last = -2, float ratio = 1.0f);
  // Turns the record's loops into loop markers when the list holds none yet;
  // answers whether a marker was added.
  static bool AddSamplerLoopMarkers(const TSamplerInfo& info, TMarkerSequence& markers);
  // Copies the key data (note, detune, key and velocity ranges, gain).
  static void CopyAttributes(const TSamplerInfo& from, TSamplerInfo& to);
};
