#pragma once

// The slots copied in the effects window, for pasting into any chain of any
// montage: descriptions only, never a running plug-in.

#include "model/montage/TPluginSlotList.h"

extern TPluginSlotList g_effectClipboard;

bool EffectClipboardHasPlugin();
void ClearEffectClipboard();
