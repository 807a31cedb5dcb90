#pragma once
// The one fake of the playback hook of documents: what plays and where, and
// the restarts and range rebuilds asked of it. Installed for its lifetime.
#include "foundation/base/THook.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TPlayRange.h"

#include <QObject>

#include <optional>
#include <vector>

class TFakePlayback : public IAudioPlaybackHook
{
public:
  bool IsPlayingDocument(const TAudioObject& document) const override
  {
    return m_playsEveryDocument || &document == m_playing;
  }
  // A document that does not play answers its cursor when asked to.
  frame_t GetPlaybackPosition(const TAudioObject& document, int) const override
  {
    return m_cursorUnlessPlaying && !IsPlayingDocument(document) ? document.GetCursor() : m_position;
  }
  void StopPlayback(TAudioObject&) override { ++m_stops; }
  bool MovePlaybackTo(TAudioObject&, frame_t position) override
  {
    m_movedTo = position;
    return true;
  }
  bool NudgePlayback(TAudioObject& document, frame_t frames) override
  {
    if (!IsPlayingDocument(document))
      return false;
    m_nudges.push_back(frames);
    return true;
  }
  QObject* GetStopThenPlayAgainTarget() const override { return m_target; }
  bool RestartWithDefaultRange(TAudioObject&) override
  {
    ++m_restarts;
    return true;
  }
  // Each rebuild of the ranges: the range given, none when none was.
  void UpdatePlayRange(TAudioObject&, const TPlayRange* range) override
  {
    m_rebuilds.push_back(range ? std::optional(*range) : std::nullopt);
  }

  const TAudioObject* m_playing = nullptr;
  bool m_playsEveryDocument = false;
  bool m_cursorUnlessPlaying = false;
  frame_t m_position = 0;
  int m_stops = 0;
  frame_t m_movedTo = -1;
  QObject* m_target = nullptr;
  int m_restarts = 0;
  std::vector<std::optional<TPlayRange>> m_rebuilds;
  std::vector<frame_t> m_nudges;

private:
  TScopedHook<THook<IAudioPlaybackHook>> m_installed{g_audioPlaybackHook, this};
};
