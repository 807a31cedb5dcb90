#pragma once
// What a command may work on in an audio-file document: its process range,
// the selected channels, whether it may be processed now. Each query first
// leaves the selected-channel mask within the file's channels (stored back).
// With no selection a command works on the whole non-empty file only when
// the user's "ProcessAllIfNoSelection" is on.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TFilePlacement;
class TWave;
class TSamplePattern;

class TWaveProcessRules
{
public:
  static bool HasProcessRange(const TWave& document);
  // A stereo file with both channels selected, or the whole of it.
  static bool HasStereoProcessRange(const TWave& document);
  // A selection of one channel, or the whole of a mono file.
  static bool HasMonoProcessRange(const TWave& document);
  // The left channel (and with secondChannel the right one too) selected.
  static bool IsChannelSelected(const TWave& document, bool secondChannel);
  static bool SelectionCoversChannels(const TWave& document, quint64 channels);
  static bool BothChannelsSelected(const TWave& document);
  static bool HasSingleChannelSelection(const TWave& document);
  // From the position to the selection end when it lies after, else to the
  // last frame; from the selection start when the position lies after it,
  // else from frame 0.
  static void SelectFromPositionToEnd(TWave& document, frame_t position);
  static void SelectFromStartToPosition(TWave& document, frame_t position);
  // Shows the document (placing it when it has no view), moves the cursor
  // to the range, selects it unless it is the whole file and not forced,
  // and zooms or scrolls as asked.
  static void ShowRangeInView(TWave& document, const TFrameRange* range, frame_t cursorPosition,
                              bool forceSelection, const TFilePlacement& placement, double zoomFactor);
  static bool IsNotBeingProcessed(const TWave& document);
  // The refusal "... is already being edited." while a process runs on the file.
  static TStatus CheckNotBeingProcessed(const TWave& document);
  // Takes another rate or bit depth as the file's declared one (changed).
  static void ApplyAudioAttributes(TWave& document, const TSamplePattern& pattern);
  // The hidden copy of the whole file and its markers that the loop tools
  // preview on, kept for one key; another key replaces it.
  static TWave& GetWorkingCopy(TWave& document, qint32 key);
};
