#pragma once
// The one fake of the registry of active documents, for the tests of every
// layer above the document base.
#include "foundation/base/THook.h"
#include "model/audio/AudioObjectHooks.h"

// The active and last documents of each kind, as a test sets them.
class TFakeAudioObjectRegistry : public IAudioObjectRegistryHook
{
public:
  TAudioObject* GetActiveDocument(int kind) const override { return m_active[kind]; }
  TAudioObject* GetLastDocument(int kind) const override { return m_last[kind]; }
  // The document becomes the active and last one of the kind, and no other
  // document is either.
  void MakeCurrent(TAudioObject* document, EKind kind = kAudioFile)
  {
    m_active[0] = m_active[1] = m_last[0] = m_last[1] = nullptr;
    m_active[kind] = m_last[kind] = document;
  }

  TAudioObject* m_active[2] = {};
  TAudioObject* m_last[2] = {};

private:
  TScopedHook<THook<IAudioObjectRegistryHook>> m_installed{g_audioObjectRegistryHook, this};
};
