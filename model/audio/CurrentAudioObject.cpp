#include "model/audio/CurrentAudioObject.h"

#include "model/audio/AudioObjectHooks.h"

TAudioObject* GetActiveAudioObject()
{
  const IAudioObjectRegistryHook& registry = g_audioObjectRegistryHook.Get();
  if (TAudioObject* document = registry.GetActiveDocument(IAudioObjectRegistryHook::kAudioFile))
    return document;
  return registry.GetActiveDocument(IAudioObjectRegistryHook::kMontage);
}

bool HasActiveAudioObject()
{
  return GetActiveAudioObject() != nullptr;
}

TAudioObject* GetCurrentAudioObject()
{
  if (TAudioObject* document = GetActiveAudioObject())
    return document;
  const IAudioObjectRegistryHook& registry = g_audioObjectRegistryHook.Get();
  if (TAudioObject* document = registry.GetLastDocument(IAudioObjectRegistryHook::kAudioFile))
    return document;
  return registry.GetLastDocument(IAudioObjectRegistryHook::kMontage);
}
