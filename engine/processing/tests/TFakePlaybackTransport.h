#pragma once
// The one fake of playback's transport hook: the transport's switches and,
// with a bar, its ranges and anchors. Installed for its lifetime.
#include "engine/processing/PlaybackTransportHook.h"
#include "model/audio/TPlayRange.h"

class TFakePlaybackTransport : public IPlaybackTransportHook
{
public:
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
  bool m_hasConfig = false;
  TTransportSwitches m_config;

private:
  TScopedHook<THook<IPlaybackTransportHook>> m_installed{g_playbackTransportHook, this};
};
