#pragma once
// The settings dialogs of the built-in encoders live with the other format
// dialogs in the layer above; a codec's settings slot asks for them here.
// The window id is the one the format library was handed: the answer finds
// the window the dialog belongs over. Each call edits the record in place
// and returns true only when the user confirmed; the neutral answer shows
// nothing and counts as cancelled. Main thread.
#include "foundation/base/THook.h"

#include <cstdint>

struct TFlacEncoderSettings;
struct TOggEncoderSettings;

class ICodecSettingsDialogHook
{
public:
  virtual ~ICodecSettingsDialogHook() = default;
  virtual bool EditFlacSettings(int64_t windowId, TFlacEncoderSettings& settings);
  virtual bool EditOggSettings(int64_t windowId, TOggEncoderSettings& settings);
  // The WavPack mode: 0 fast, 1 high, 2 very high.
  virtual bool EditWavPackMode(int64_t windowId, int32_t& mode);
};
extern THook<ICodecSettingsDialogHook> g_codecSettingsDialogHook;
