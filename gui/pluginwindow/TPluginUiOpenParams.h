#pragma once

#include "model/audio/TPluginRef.h"

class QObject;

// The contexts a plug-in window serves (EPluginUiContext).
namespace PluginUiContext {
enum : int
{
  kMasterSection = 1,
  kClipChain = 2,
  kTrackChain = 3,
  kMontageOutputChain = 4
};
inline bool IsMontage(int context)
{
  return context >= kClipChain && context <= kMontageOutputChain;
}
} // namespace PluginUiContext

// What the engine hands OpenEditorWindow: the master section and owner a new
// window is made for, the stream the editor shows, where its plug-in sits.
struct TPluginUiOpenParams
{
  void* masterSection = nullptr; // the master section object (not built yet: always null)
  int sampleRate = 44100;
  int channelCount = 2;
  int context = PluginUiContext::kMasterSection;
  int windowValue = 0;
  TPluginRef pluginRef;
  QObject* owner = nullptr;
  int chainId = 0;
  int slotIndex = -1;
};
