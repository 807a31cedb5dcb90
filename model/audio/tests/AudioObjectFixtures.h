#pragma once

// A small audio document and fake playback, transport and view hooks for
// the document base's tests.

#include "framework/appkit/TDocFactory.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TPlayRange.h"

#include <QObject>

#include <vector>

class TTestAudioFactory : public TDocFactory
{
public:
  TTestAudioFactory() : TDocFactory("TestAudio", 0x7701, "TestAudio")
  {
    SetNames("Test Audio", "Test Audios");
  }
};

class TTestAudioObject : public TAudioObject
{
public:
  explicit TTestAudioObject(TDocFactory* factory, frame_t length = 44100,
                            const TSamplePattern& pattern = TSamplePattern(0, 2, true, 44100))
      : TAudioObject(pattern, factory, QString(), QStringLiteral("Test")), m_length(length)
  {
  }
  frame_t GetLength() const override { return m_length; }
  TMarkerSequence* GetMarkerSequence() const override { return const_cast<TMarkerSequence*>(&m_markers); }

  frame_t m_length;
  TMarkerSequence m_markers;
};

class TFakePlayback : public IAudioPlaybackHook
{
public:
  bool IsPlayingDocument(const TAudioObject& document) const override { return &document == m_playing; }
  frame_t GetPlaybackPosition(const TAudioObject&, int) const override { return m_position; }
  bool MovePlaybackTo(TAudioObject&, frame_t position) override
  {
    m_movedTo = position;
    return true;
  }
  QObject* GetStopThenPlayAgainTarget() const override { return m_target; }
  bool RestartWithRange(TAudioObject&, const TPlayRange& range) override
  {
    m_restarts.push_back(range);
    return true;
  }
  qint32 GetPlayingAnchorKind(const TAudioObject&) const override { return m_anchorKind; }
  // Each rebuild of the ranges: the range given, or a default one with
  // anchor kind -1 when none was.
  void UpdatePlayRange(TAudioObject&, const TPlayRange* range) override
  {
    TPlayRange none;
    none.anchorKind = -1;
    m_rebuilds.push_back(range ? *range : none);
  }

  const TAudioObject* m_playing = nullptr;
  frame_t m_position = 0;
  frame_t m_movedTo = -1;
  QObject* m_target = nullptr;
  std::vector<TPlayRange> m_restarts;
  qint32 m_anchorKind = 0;
  std::vector<TPlayRange> m_rebuilds;

private:
  TScopedHook<THook<IAudioPlaybackHook>> m_installed{g_audioPlaybackHook, this};
};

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
