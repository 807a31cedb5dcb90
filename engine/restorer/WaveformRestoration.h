#pragma once
// The repair of a selection of an audio file by the restoration bundle:
// the selection is cut out with the context the method asks for (silence
// before the file's start, past its end), handed to the bundle, and the
// repaired frames, with what the bundle changed just around them, are
// written back as one undo step "Waveform Restoration".
#include "engine/restorer/TRestorationMethodInfo.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <vector>

class TWave;
class TWaveformRestorer;

// What a restoration that ran did.
enum class ERestorationOutcome
{
  kRepaired,
  kNothingCorrected, // the bundle could not repair, or changed nothing
};

struct TRestorationRequest
{
  quint64 channelMask = 0;
  frame_t first = 0;
  frame_t last = -1;
  int methodIndex = 0;
  int midSide = 0; // 1: the view shows mid and side
  bool final = true;
  // Given to "init" on the first restoration.
  quint64 windowId = 0;
  TRestorationResultCallback resultCallback = nullptr;
  // Out, when given: the range written, (0, -1) when none.
  TFrameRange* outRange = nullptr;
};

// The longest selection that is handed to the bundle, in seconds.
constexpr double kMaximumRestorationSeconds = 60.0;

QString SelectionTooLongText();
QString NothingCorrectedText();

// Errors: no bundle and a read, repair or write that threw (silent, the
// segment lists repaired), a selection over 60 seconds (the user's text).
TResult<ERestorationOutcome> RestoreWaveform(TWaveformRestorer* restorer, TWave& wave,
                                             const TRestorationRequest& request);

// The bundle's part on buffers of pre + length + post frames: true when it
// ran and changed something; the extensions it reports come back limited to
// what was really read before (available) and after (post).
struct TRepairedSpan
{
  int before = 0;
  int after = 0;
};
bool RepairBuffers(const TWaveformRestorer& restorer, std::vector<std::vector<float>>& channels, int rate,
                   int pre, int length, int methodIndex, TRepairedSpan& span);
