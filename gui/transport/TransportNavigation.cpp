// Moving the edit cursor of the active document to the previous or next
// navigation anchor, the free stepping of the rewind and forward buttons
// and the go-to-start and go-to-end buttons.

#include "engine/processing/DocumentPlaybackStart.h"
#include "foundation/core/Rounding.h"
#include "foundation/core/TResult.h"
#include "gui/appkit/KeyboardState.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/montage/IMontageClip.h"

namespace {

using C = TTransportCommands;

// Passed as a marker type mask, like the region masks used beside it.
constexpr qint32 kPlaybackStartTypes = 1 << 10;

// The nearest candidate on one side of the position.
class TNearest
{
public:
  TNearest(frame_t position, bool after) : m_position(position), m_after(after) {}
  void Offer(frame_t candidate)
  {
    // The position itself never qualifies, and a negative candidate means there is none, so
    // callers can offer a failed search result unchecked. Searching after 100, the offers 100, 150
    // and 120 leave 120.
    if (candidate < 0 || (m_after ? candidate <= m_position : candidate >= m_position))
      return;
    if (m_target < 0 || (m_after ? candidate <= m_target : candidate >= m_target))
      m_target = candidate;
  }
  // Skips the side and distance tests and may set -1 for no target. Later offers are still
  // compared with the forced frame.
  void Force(frame_t target) { m_target = target; }
  frame_t Target() const { return m_target; }

private:
  frame_t m_position;
  bool m_after;
  frame_t m_target = -1;
};

frame_t HalfSecond(const TAudioObject& document)
{
  // At 44100 samples per second this is 22050 frames.
  return RoundToClosestInteger64(document.GetSampleRate() * 500 / 1000.0);
}

void Offer(TNearest& nearest, const TMarker* marker)
{
  if (marker)
    nearest.Offer(marker->GetPosition());
}

// Selected envelope points of the focused clip, clip starts and the frames
// after clip ends, of any type on any track.
void OfferClipTargets(TNearest& nearest, const TAudioObject& document, int kinds, frame_t position,
                      bool after)
{
  constexpr int kAnyType = -1;
  if (kinds & TTransportConfig::kAnchorEnvelopePoint)
    if (const IMontageClip* focused = document.GetFocusedClip())
      nearest.Offer(after ? focused->FindNextSelectedEnvelopePoint(position)
                          : focused->FindPreviousSelectedEnvelopePoint(position));
  // The searches start one frame past the position. A clip starting at 500 with the cursor on 500
  // would otherwise be found again, be turned down by Offer and hide the next clip at 800.
  if (kinds & TTransportConfig::kAnchorClipStart)
    if (const IMontageClip* clip = after ? document.FindClipStartingAtOrAfter(kAnyType, position + 1)
                                         : document.FindClipStartingAtOrBefore(kAnyType, position - 1))
      nearest.Offer(clip->GetClipStart());
  // Clip ends are inclusive: a clip whose last frame is 199 offers 200.
  if (kinds & TTransportConfig::kAnchorClipEnd)
    if (const IMontageClip* clip = after ? document.FindClipEndingAtOrAfter(kAnyType, position + 1)
                                         : document.FindClipEndingBefore(kAnyType, position - 1))
      nearest.Offer(clip->GetClipEnd() + 1);
}

void RestartPlaybackAtCursor(TAudioObject& document)
{
  // A refusal, or a start that throws, leaves the cursor where it went.
  (void)ResultOf(QString(), [&] {
    return StartPlayingDocument(document, false, EPlayKind::kDefault, document.GetCursor(), 0,
                                TView::Of(document.GetCurrentView()));
  });
}

bool MoveCursorTo(TAudioObject& document, frame_t target, frame_t position)
{
  // The result tells whether the cursor moved. PrevAnchor and NextAnchor read false as the sign to
  // wrap around when cycling is on.
  if (target < 0 || target == position)
    return false;
  // Must come before the restart below, which reads its start frame from the document's cursor.
  document.SetCursor(target, true);
  if (auto* view = qobject_cast<TAudioObjectWidget*>(TView::Of(document.GetCurrentView()))) {
    view->RestartCursorBlink(true);
    view->ScrollIntoView(target, -1);
  }
  if (document.IsPlaying())
    RestartPlaybackAtCursor(document);
  return true;
}

bool MoveCursorToAnchor(TTransportBar& bar, frame_t position, bool after)
{
  TAudioObject* document = GetActiveAudioObject();
  if (!document)
    return false;
  // Each chosen kind offers its candidates to one TNearest, so the closest frame wins whatever its
  // kind.
  const int kinds = bar.CurrentOptions()->m_navigation;
  TNearest nearest(position, after);
  // With no kinds chosen the step is half a second from the playback position, not from the
  // position passed in. Going back stops at 0; going forward past the document's length gives no
  // target. The kind tests further down then all fail.
  if (kinds == 0) {
    const frame_t playing = document->GetPlaybackPosition();
    const frame_t step = HalfSecond(*document);
    if (after)
      nearest.Force(playing + step > document->GetLength() ? -1 : playing + step);
    else
      nearest.Force(std::max<frame_t>(playing - step, 0));
  }
  if (document->HasSelection()) {
    if (kinds & TTransportConfig::kAnchorSelectionStart)
      nearest.Offer(document->GetSelectionStart());
    // The selection end is inclusive, so the stop is the frame after it.
    if (kinds & TTransportConfig::kAnchorSelectionEnd)
      nearest.Offer(document->GetSelectionEnd() + 1);
  }
  OfferClipTargets(nearest, *document, kinds, position, after);
  if (const TMarkerSequence* markers = document->GetMarkers()) {
    const auto find = [&](qint32 mask) {
      return after ? markers->FindNext(position, nullptr, true, mask)
                   : markers->FindPrevious(position, nullptr, true, mask);
    };
    if (kinds & TTransportConfig::kAnchorAnyMarker) {
      if (after) {
        // NextAnchor passes -1 when it wraps, and the start of the document is then the first
        // stop.
        if (position < 0)
          nearest.Force(0);
        const TMarker* next = find(-1);
        if (next)
          Offer(nearest, next);
        else
          nearest.Offer(document->GetExtent());
      } else {
        // The document's extent acts as a stop of its own when the position lies beyond it, as it
        // does when PrevAnchor wraps.
        if (document->GetExtent() < position)
          nearest.Offer(document->GetExtent());
        Offer(nearest, find(-1));
        // With no earlier target, the start of the document serves as the last stop. Offers from
        // the kinds below can still replace it with a closer frame.
        if (nearest.Target() < 0 && position > 0)
          nearest.Force(0);
      }
    }
    if (kinds & TTransportConfig::kAnchorPlaybackMarker)
      Offer(nearest, find(kPlaybackStartTypes));
    if (kinds & TTransportConfig::kAnchorRegionStart)
      Offer(nearest, find(C::kRegionStartTypes));
    if (kinds & TTransportConfig::kAnchorRegionEnd)
      Offer(nearest, find(C::kRegionEndTypes));
  }
  return MoveCursorTo(*document, nearest.Target(), position);
}

bool Trigger(TTransportBar& bar, const char* command)
{
  // False also when the bar has no registry.
  return bar.Registry() && bar.Registry()->TriggerAction(command);
}

} // namespace

bool TTransportCommands::MoveCursorToNextAnchor(TTransportBar& bar, frame_t position)
{
  return MoveCursorToAnchor(bar, position, true);
}

bool TTransportCommands::MoveCursorToPreviousAnchor(TTransportBar& bar, frame_t position)
{
  return MoveCursorToAnchor(bar, position, false);
}

void TTransportCommands::PrevAnchor(TTransportBar& bar)
{
  TAudioObject* document = GetActiveAudioObject();
  if (!document)
    return;
  const TTransportConfig& o = *bar.CurrentOptions();
  // The shift below is one second. At 48000 samples per second, playing at 100000, the search
  // starts from 52000 and skips an anchor at 96000.
  frame_t position = document->GetPlaybackPosition();
  // While playing, a press must not land on the anchor just passed.
  if (document->IsPlaying() &&
      !(o.m_navigation & (TTransportConfig::kAnchorSelectionStart | TTransportConfig::kAnchorSelectionEnd)))
    position -= document->GetSampleRate();
  // Starting one frame beyond the extent lets the extent itself be found, since the position is
  // excluded.
  if (!MoveCursorToPreviousAnchor(bar, position) && o.m_cycle)
    MoveCursorToPreviousAnchor(bar, document->GetExtent() + 1);
}

void TTransportCommands::NextAnchor(TTransportBar& bar)
{
  TAudioObject* document = GetActiveAudioObject();
  if (!document)
    return;
  // Wrapping starts at -1 so that frame 0 counts as being after it.
  if (!MoveCursorToNextAnchor(bar, document->GetPlaybackPosition()) && bar.CurrentOptions()->m_cycle)
    MoveCursorToNextAnchor(bar, -1);
}

void TTransportCommands::StepCursor(TTransportBar& bar)
{
  if (!GetActiveAudioObject())
    return;
  // Runs once from StartStepping and then on each tick of the step timer. Direction and Control
  // key are read afresh each time, so pressing Control during a hold changes the next step to a
  // jump.
  const bool forward = TTransportState::Of(bar).stepForward;
  if (IsControlPressed())
    Trigger(bar, forward ? "ActMoveCursorToEnd" : "ActMoveCursorToStart");
  else
    Trigger(bar, forward ? "ActMoveCursorRightBigStep" : "ActMoveCursorLeftBigStep");
}

namespace {

void StartStepping(TTransportBar& bar, bool forward)
{
  TAudioObject* document = GetActiveAudioObject();
  if (!document)
    return;
  TTransportState& state = TTransportState::Of(bar);
  if (!state.stepTimer.IsActive())
    state.stepTimer.Start();
  // The step commands act on the cursor, so during playback it is first brought to the frame being
  // played.
  if (document->IsPlaying())
    document->SetCursor(document->GetPlaybackPosition(), false);
  // Set before StepCursor, which reads the direction from the state.
  state.stepForward = forward;
  C::StepCursor(bar);
}

} // namespace

void TTransportCommands::StartForward(TTransportBar& bar)
{
  if (!GetActiveAudioObject())
    return;
  // With navigation kinds chosen, a press makes one jump; without them it steps until
  // AfterRewindOrForward stops the timer.
  if (bar.CurrentOptions()->m_navigation != 0)
    NextAnchor(bar);
  else
    StartStepping(bar, true);
}

void TTransportCommands::StartRewind(TTransportBar& bar)
{
  if (!GetActiveAudioObject())
    return;
  if (bar.CurrentOptions()->m_navigation != 0)
    PrevAnchor(bar);
  else
    StartStepping(bar, false);
}

void TTransportCommands::AfterRewindOrForward(TTransportBar& bar)
{
  // Stopped before any test, so the stepping ends even if the document has gone in the meantime.
  TTransportState::Of(bar).stepTimer.Stop();
  TAudioObject* document = GetActiveAudioObject();
  // Free steps do not restart playback themselves, so it is done once at release. Jumps to anchors
  // have already done so in MoveCursorTo.
  if (document && bar.CurrentOptions()->m_navigation == 0 && document->IsPlaying())
    RestartPlaybackAtCursor(*document);
}

void TTransportCommands::GotoStart(TTransportBar& bar)
{
  if (GetActiveAudioObject())
    Trigger(bar, "ActMoveCursorToStart");
}

void TTransportCommands::GotoEnd(TTransportBar& bar)
{
  if (GetActiveAudioObject())
    Trigger(bar, "ActMoveCursorToEnd");
}
