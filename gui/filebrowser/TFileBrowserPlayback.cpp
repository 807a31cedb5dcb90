/*
 * Starts, stops and tracks one preview at a time, with the audio calls going through a replaceable
 * player. A successful start records the target and sets the playing flag; toggling compares
 * against that record, and the engine's queued stop signal or a delayed check clears the flag. The
 * flag is kept apart from the player's running state because that state can also be true for
 * playback the preview did not start.
 */
#include "gui/filebrowser/TFileBrowserPlayback.h"

#include "engine/processing/PlayRangeServices.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TFileName.h"
#include "framework/appkit/PlaybackQueryHint.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "model/document/AudioFileRequests.h"

#include <QTimer>

namespace {

IPreviewPlayer* s_player = nullptr;

} // namespace

bool IPreviewPlayer::PlayFile(const TFileName& file, const TFrameRange* range)
{
  // The user asked to hear the file: why it does not play is shown here.
  if (!range)
    return ShowIfFailed(PlayAudioFile(file, EPlayFileMode::kUnlessPlaying, nullptr, {}, nullptr));
  // The region alone, from its start to its end.
  return ShowIfFailed(
      PlayAudioFile(file, EPlayFileMode::kAnew, range, EPlayRangeOption::kRangeOnly, nullptr));
}

void IPreviewPlayer::StopPlayback()
{
  ::StopPlayback();
}

bool IPreviewPlayer::IsPlaybackRunning() const
{
  return ::IsPlaybackRunning();
}

void TFileBrowserPlayback::SetPlayer(IPreviewPlayer* player)
{
  // Borrowed, not owned: the caller must keep the player alive until another one or null is set.
  s_player = player;
}

IPreviewPlayer& TFileBrowserPlayback::Player()
{
  static IPreviewPlayer real;
  return s_player ? *s_player : real;
}

TFileBrowserPlayback::TFileBrowserPlayback()
{
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    connect(engine.get(), &TPlaybackEngine::SignalPlaybackStop, this, &TFileBrowserPlayback::_Stop,
            Qt::QueuedConnection);
}

bool TFileBrowserPlayback::Play(const TPlayTarget& target)
{
  const TFileName file(target.path);
  if (MakeFilePositionKey(file, 0) == ks_playbackQueryHint)
    return false;
  const TFrameRange range{target.start, target.end};
  const bool started = Player().PlayFile(file, target.IsWholeFile() ? nullptr : &range);
  // A failed start leaves the earlier target and flag as they were, though the change is still
  // announced below.
  if (started) {
    QTimer::singleShot(kVerifyDelayMs, this, &TFileBrowserPlayback::_VerifyPlay);
    m_playing = true;
    m_currentTarget = target;
  }
  emit SignalPlaybackChanged();
  return started;
}

void TFileBrowserPlayback::Toggle(const TPlayTarget& target)
{
  if (Player().IsPlaybackRunning() && target == m_currentTarget) {
    // When the target runs but the flag is off, the running sound is not counted as the preview's:
    // it is neither stopped nor started again.
    if (m_playing) {
      Player().StopPlayback();
      m_playing = false;
      emit SignalPlaybackChanged();
    }
    return;
  }
  Play(target);
}

void TFileBrowserPlayback::_Stop()
{
  if (!m_playing)
    return;
  Player().StopPlayback();
  // Cleared before the signal: its receivers read the flag to show play.
  m_playing = false;
  emit SignalPlaybackChanged();
}

void TFileBrowserPlayback::_VerifyPlay()
{
  if (!Player().IsPlaybackRunning())
    m_playing = false;
}
