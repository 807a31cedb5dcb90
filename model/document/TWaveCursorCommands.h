#pragma once
// The editor's cursor commands on an audio-file document: each takes the
// control that issued it, which scrolls to the result.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class IWaveCursorControl;
class TWave;

class TWaveCursorCommands
{
public:
  // Each with the control that issued it, which scrolls to the result.
  static void SelectFromCursorToStart(TWave& document, IWaveCursorControl& control);
  static void SelectFromCursorToEnd(TWave& document, IWaveCursorControl& control);
  static void CursorStepBack(TWave& document, IWaveCursorControl& control, int stepKind, bool forceVisible);
  static void CursorStepForward(TWave& document, IWaveCursorControl& control, int stepKind,
                                bool forceVisible);
  static void CursorToStart(TWave& document, IWaveCursorControl& control);
  static void CursorToEnd(TWave& document, IWaveCursorControl& control);
  // While playing, playback moves there instead of the cursor.
  static void CursorToSelectionStart(TWave& document, IWaveCursorControl& control);
  static void CursorToSelectionEnd(TWave& document, IWaveCursorControl& control);
};
