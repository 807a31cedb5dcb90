/*
 * Supplies the hook's neutral answers, which leave the settings untouched and return false, so
 * callers need no separate case for a missing dialog.
 */
#include "model/codecs/CodecSettingsDialogs.h"

bool ICodecSettingsDialogHook::EditFlacSettings(int64_t, TFlacEncoderSettings&)
{
  return false;
}

bool ICodecSettingsDialogHook::EditOggSettings(int64_t, TOggEncoderSettings&)
{
  return false;
}

bool ICodecSettingsDialogHook::EditWavPackMode(int64_t, int32_t&)
{
  return false;
}

THook<ICodecSettingsDialogHook> g_codecSettingsDialogHook("model/codecs: encoder settings dialogs");
