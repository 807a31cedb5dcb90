#pragma once
// Processing a range of an audio-file document into a file and putting
// rendered audio where it belongs.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TFilePlacement;
class TWave;
struct TRangeProcessing;
struct TRenderedAudioDelivery;

class TWaveRangeProcessing
{
public:
  // Runs the request's block callback over its range and writes the output
  // through a file output task, which puts the result in place of the range
  // (one undo step named by the progress text when asked), into a new
  // document or into a named file (TWaveProcessRange.cpp). Success when the
  // processing and the finishing succeeded, with the warnings of the written
  // file's metadata; a cancel (a cancelled error) or a failure (its error,
  // naming the output and the cause; silent for a callback that refused)
  // leaves the document and its undo list as they were. Nothing thrown
  // leaves it.
  static TStatus ProcessRangeToFile(TWave& document, const TRangeProcessing& request);
  // A new mono document of first ... last of a stereo document: the sum of
  // its two channels, or with subtract the left less the right, scaled down
  // only as far as needed not to clip (TWaveMergeChannels.cpp). It is shown
  // at a valid placement; with another it is the caller's. A failure
  // answers its error.
  static TResult<TWave*> MergeChannels(TWave& document, frame_t first, frame_t last, bool subtract,
                                       int finishValue, const TFilePlacement& placement);
  // Puts a written file where the delivery asks: in place of the target's
  // range, opened as a new document, copied into a new one, or inserted into
  // the insert target's audio file ("Insert recording"). Answers the new or
  // target document (null after inserting, or when the new document may not
  // be shown), or the error of a failure, which puts the target back and
  // records no undo step (TWaveDeliver.cpp).
  static TResult<TWave*> DeliverRenderedAudio(TRenderedAudioDelivery& delivery);
  // Replaces first ... last of this document's channels in the mask with the
  // source's audio, which is emptied (see ReplaceWaveRange).
  static void ReplaceRangeWithWave(TWave& document, frame_t first, frame_t last, quint64 channels,
                                   TWave* source, frame_t cut);
};
