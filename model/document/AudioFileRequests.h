#pragma once
// What other parts of the program ask of an audio file by its name: the
// regions its markers define, and playing it. The file is opened as a hidden
// document for that, unless a document has it open already.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TAudioRegion.h"

#include <QMetaType>

#include <vector>

class TFileName;

enum class EPlayFileMode
{
  kUnlessPlaying, // a file already playing goes on
  kAnew,          // playback starts again
};

// How a range is played.
enum class EPlayRangeOption
{
  kRangeOnly = 0x1, // else from the range's start to the end
  kPreRoll = 0x2,   // from the pre-roll time before its start
  kPostRoll = 0x4,  // on for the post-roll time after its end
};
Q_DECLARE_FLAGS(EPlayRangeOptions, EPlayRangeOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(EPlayRangeOptions)
Q_DECLARE_METATYPE(EPlayRangeOptions)

// Of the roll times, those the options ask for.
TRollTimes RollTimesOf(EPlayRangeOptions options, const TRollTimes& rolls);

// The named ranges between the start and end markers of the file; empty
// when it is no audio file or has no markers.
std::vector<TAudioRegion> GetAudioRegionsOfFile(const TFileName& name);

// Plays the file, or the range of it (widened by those of the roll times
// that the options ask for), and answers the duration played in
// milliseconds. The error of
// a missing file, one that is not audio, one that cannot be probed or
// opened (the open's own cause), naming the file; success otherwise, also
// when there was nothing to play. A document opened only for this has a
// limited life.
TStatus PlayAudioFile(const TFileName& name, EPlayFileMode mode, const TFrameRange* range,
                      EPlayRangeOptions options, frame_t* durationMs, const TRollTimes& rolls = {});
