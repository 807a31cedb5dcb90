#include "model/montage/EffectClipboard.h"

#include "model/montage/TPluginSlot.h"

TPluginSlotList g_effectClipboard;

bool EffectClipboardHasPlugin()
{
  return g_effectClipboard.HasOccupiedPluginSlot();
}

void ClearEffectClipboard()
{
  for (const auto& slot : g_effectClipboard)
    slot->RemovePlugin(false);
  g_effectClipboard.DeleteAll();
}
