#pragma once
// The one fake of the transport hook of documents: roll steps, the
// transport's switches and, with a bar, its ranges and anchors. Installed
// for its lifetime.
#include "foundation/base/THook.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TPlayRange.h"

class TFakeTransport : public IAudioTransportHook
{
public:
  frame_t GetModifierRollStep(const TAudioObject&) const override { return m_preRoll; }
  frame_t GetAveragePostRollStep(const TAudioObject&) const override { return m_postRoll; }
  bool GetTransportSwitches(const TAudioObject&, TTransportSwitches& switches) const override
  {
    if (m_hasConfig)
      switches = m_config;
    return m_hasConfig;
  }

  bool FillPlayRange(const TAudioObject&, TPlayRange& range) const override
  {
    if (!m_hasBar)
      return false;
    range.skipMode = 2;
    range.loopCount = 3;
    return true;
  }

  // Answers kind 1 with the range [1000, 1999].
  bool GetAnchorOfDocument(int anchorKind, TAudioObject&, TPlayRange& range) const override
  {
    if (!m_hasBar || anchorKind != 1)
      return false;
    range.start = 1000;
    range.end = 1999;
    range.anchorKind = anchorKind;
    return true;
  }

  bool m_hasBar = false;
  frame_t m_preRoll = 0;
  frame_t m_postRoll = 0;
  bool m_hasConfig = false;
  TTransportSwitches m_config;

private:
  TScopedHook<THook<IAudioTransportHook>> m_installed{g_audioTransportHook, this};
};
