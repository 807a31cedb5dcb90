#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/StoredFrameRuns.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TFileTypeInfo.h"
#include "model/file/TSamplerInfo.h"
#include "model/metadata/riff/TAudioWriteRequest.h"

#include <functional>
#include <memory>

class ISampleSource;
class TFileReplacement;
class TMarkerSequence;
class TMetaDataChunkList;

// Writes the audio of a save into a temporary file in the destination's
// folder and puts it in the destination's place only once it is complete,
// so that a cancel, a full disk or any write error leaves the destination
// (and its peak file) as it was. The block loop stands where the file output
// task will write; the replacement stays the same.
class TSafeAudioFileWriter
{
public:
  static constexpr int64_t kBlockFrames = 2048;

  // Fills the channel buffers (one per written channel) with up to frames
  // frames; answers how many, 0 at the end.
  using TSource = std::function<int64_t(float* const* channels, int64_t frames)>;
  // The same in 64-bit floating point, read at a position: every stored
  // sample of the source reaches the file exactly (32-bit integers and
  // 64-bit floats too). Where the source keeps runs of frames in a file as
  // the written file stores them, their bytes are copied instead.
  struct TExactSource
  {
    std::function<int64_t(double* const* channels, int64_t position, int64_t frames)> read;
    // The runs of the written frames that can be copied, asked once with
    // the written pattern; none when unset.
    std::function<TStoredFrameRuns(const TSamplePattern& stored)> storedRuns;
    explicit operator bool() const { return bool(read); }
  };
  // Told the frames done before each block; false cancels.
  using TProgress = std::function<bool(int64_t done, int64_t total)>;

  // Reads frames 0 ... frames - 1 of the document's channels in the mask
  // through a sample collector, in 32-bit float; a failed read throws.
  static TSource DocumentSource(ISampleSource& document, quint64 channelMask, int64_t frames);
  // The same in 64-bit floating point, straight through the document's
  // reader, with the runs the document keeps in stored form; empty when the
  // document cannot read so.
  static TExactSource DocumentExactSource(ISampleSource& document, quint64 channelMask, int64_t frames);

  // Writes the request. A failure answers its error, told as the failure of
  // the destination, and a cancel a cancelled error; the destination is
  // then untouched. Metadata that could not be completed after the audio
  // was written is a warning of the success.
  // With an exact source every format is written from it (the stored runs
  // serve the built-in ones); without one, from the float source.
  static TStatus Write(const TAudioWriteRequest& request, const TSource& source,
                       const TProgress& progress = {}, const TExactSource& exact = {});

  // The two halves of Write, for callers that must do more while the
  // destination is replaced. WriteTemporary writes the complete file under a
  // temporary name in the destination's folder, which the replacement
  // deletes unless it is moved into place; it answers that name, or empty
  // after a cancel; a failure throws once the temporary file is gone. The
  // warnings of the metadata's completion go to warnings.
  static TFileName WriteTemporary(const TAudioWriteRequest& request, const TSource& source,
                                  const TProgress& progress, TFileReplacement& replacement,
                                  const TExactSource& exact = {}, QStringList* warnings = nullptr);
  // Moves the written file into the destination's place; the destination's
  // peak file goes aside unless the written file has one of its own. Throws
  // TException; the replacement can then restore.
  static void PutInPlace(TFileReplacement& replacement, const TFileName& written,
                         const TFileName& destination);
  // The second half of Write for a file that WriteTemporary wrote into the
  // replacement (perhaps on another thread): puts it in place and commits,
  // or restores and answers why; a success carries the warnings.
  static TStatus PutWrittenInPlace(TFileReplacement& replacement, const TFileName& temporary,
                                   const TFileName& destination, const QStringList& warnings);
};
