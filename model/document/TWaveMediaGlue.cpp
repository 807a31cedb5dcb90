// The notices the audio-file document sends its views, and playback moved
// from the document.
#include "model/audio/AudioObjectHooks.h"
#include "model/document/TWave.h"
#include "model/document/WaveSelectionRules.h"
#include "model/document/WaveViewNotices.h"

namespace {

constexpr int kViewUpdateRange = 1005;
constexpr int kViewUpdateValue = 1009;

} // namespace

// The flag is added to the notice code itself: views receive kViewRepaintEverything or the number
// after it.
void NotifyWaveViewsAll(TWave& document, bool flag)
{
  document.NotifyViews(kViewRepaintEverything + (flag ? 1 : 0));
}

// A negative position selects the stopped notice instead of a range update; both values are passed
// on either way.
void NotifyWaveViewsRange(TWave& document, frame_t position, frame_t end)
{
  document.NotifyViews(position < 0 ? kViewPlaybackStopped : kViewUpdateRange, position, end);
}

void NotifyWaveViewsValue(TWave& document, qint64 value)
{
  document.NotifyViews(kViewUpdateValue, value);
}

bool TWave::MovePlaybackTo(frame_t position)
{
  return g_audioPlaybackHook->MovePlaybackTo(*this, position);
}

// Stores the two ends as given, without ordering, limiting or notifying views; that is left to the
// caller.
void TWave::SetSelectionRaw(frame_t start, frame_t end)
{
  m_selectionStart = start;
  m_selectionEnd = end;
}
