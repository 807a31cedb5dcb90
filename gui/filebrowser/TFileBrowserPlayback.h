#pragma once

#include "gui/filebrowser/TPlayTarget.h"

#include <QObject>

class TFileName;
struct TFrameRange;

// The playback calls of the preview: the audio-file layer's play and the
// engine's stop and running state. Tests put a recording player in place.
class IPreviewPlayer
{
public:
  virtual ~IPreviewPlayer() = default;
  // The whole file (no range) unless it plays already, or the range anew.
  virtual bool PlayFile(const TFileName& file, const TFrameRange* range);
  virtual void StopPlayback();
  virtual bool IsPlaybackRunning() const;
};

// The preview of a file browser: plays the file or region the user picks so
// that it can be heard before it is opened, remembers what it started last
// and tells whether its own playback still runs. Every change of that is
// announced, so the browser can switch its play button between play and
// stop. The playback engine and the audio-file layer do the audio work.
// Main thread only.
class TFileBrowserPlayback : public QObject
{
  Q_OBJECT
public:
  static constexpr int kVerifyDelayMs = 1000;

  TFileBrowserPlayback();

  // Starts the target: the whole file unless it is the document that plays
  // already, or the range anew. True when playback started.
  bool Play(const TPlayTarget& target);
  // Stops the preview when it plays exactly this target, else plays it.
  void Toggle(const TPlayTarget& target);
  bool IsOtherTarget(const TPlayTarget& target) const { return target != m_currentTarget; }
  bool IsPlaying() const { return m_playing; }
  const TPlayTarget& CurrentTarget() const { return m_currentTarget; }

  // The player of every preview; null puts the real one back.
  static void SetPlayer(IPreviewPlayer* player);
  static IPreviewPlayer& Player();

signals:
  void SignalPlaybackChanged();

public slots:
  // Playback ended somewhere (the engine's stop signal, queued).
  void _Stop();
  // A short file may end before the engine's stop signal could be connected
  // to this start: the flag is cleared quietly when nothing plays any more.
  void _VerifyPlay();

private:
  bool m_playing = false;
  TPlayTarget m_currentTarget;
};
