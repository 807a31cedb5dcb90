#pragma once
// Opens the built-in encoders' settings dialogs for the codecs below, over
// the window the format library was asked from. Main thread.
#include "model/codecs/CodecSettingsDialogs.h"

class TCodecSettingsDialogAnswer : public ICodecSettingsDialogHook
{
public:
  bool EditFlacSettings(int64_t windowId, TFlacEncoderSettings& settings) override;
  bool EditOggSettings(int64_t windowId, TOggEncoderSettings& settings) override;
  bool EditWavPackMode(int64_t windowId, int32_t& mode) override;
};
