/*
 * Turns a press on a clip into a move on the time line or into a drag that carries the clip as
 * data. TMoveClipAction creates its TClipMover when the drag starts, feeds it offsets that are
 * clamped, snapped and clamped again, and commits once in OnEnd. The moved clips' magnets are off
 * meanwhile, so that they do not snap to themselves. TCopyClipAction instead runs a blocking QDrag
 * inside OnStartDrag and leaves the tidying up to OnEnd.
 */
#include "gui/montage/ClipMoveActions.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/montage/ClipDragData.h"
#include "gui/montage/MontageNudgeTargets.h"
#include "gui/montage/TClipMover.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "model/montage/ClipFades.h"
#include "model/montage/ClipGestures.h"
#include "model/montage/CrossfadeOperations.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QDrag>
#include <QPointer>

// The lead's start and the press time are taken before anything moves; the offsets of the whole
// gesture are measured from them.
TMoveClipAction::TMoveClipAction(TTrackArea* area, QPoint press, TClip& lead, bool window)
    : TMontageMouseAction(area, press, -1), m_lead(lead), m_magnetic(area, false, false),
      m_leadStart(lead.GetClipStart()), m_pressTime(TimeAt(press.x())), m_window(window)
{
  TrackEdit(kClipEditAnchors, EReplayRange::kClip, EReplayRange::kClip);
}

TMoveClipAction::~TMoveClipAction()
{
  // Done here so that a gesture destroyed without reaching its end does not leave the magnets off.
  SetMovedMagnetsActive(true);
}

void TMoveClipAction::OnStart()
{
  OpenBracket();
  if (!IsDoubleClick()) {
    ChooseNudgeTarget(Montage(), ENudgeTarget::kClipPosition);
    return;
  }
  Montage().Selection().SelectClip(&m_lead, true, false, false);
}

void TMoveClipAction::OnStartDrag()
{
  const bool shift = Modifiers() & Qt::ShiftModifier, ctrl = Modifiers() & Qt::ControlModifier,
             alt = Modifiers() & Qt::AltModifier;
  // Decided once, when the drag starts: pressing or releasing Shift later changes nothing. Shift
  // together with Ctrl or Alt does not lock the time.
  m_timeLock =
      m_lead.HasFlag(TClip::kLocked) || m_lead.HasFlag(TClip::kTimeLocked) || (shift && !ctrl && !alt);
  TClipMover::TOptions options;
  options.snapToFades = MontageSettings().snapXFade;
  options.snapToWaveform = MontageSettings().snapXFadeToWaveform;
  options.snapToWaveformOfPreceding = MontageSettings().snapXFadeToWaveformEx;
  options.timeLock = m_timeLock;
  options.window = m_window;
  m_mover = std::make_unique<TClipMover>(Area(), m_lead, ERippleMode::kMontage, options);
  SetMovedMagnetsActive(false);
  Area()->StartAutoScroll();
}

void TMoveClipAction::SetMovedMagnetsActive(bool active)
{
  // The destructor calls this too, and the area may be null by then.
  if (!Area())
    return;
  for (TClip* clip : Montage().Clips())
    if (clip == &m_lead || clip->IsSelected())
      Area()->Magnets().SetOwnerActive(clip, active);
}

void TMoveClipAction::OnMove()
{
  if (!IsDragging() || !m_mover || !m_mover->HasPositions() || !Area())
    return;
  const TTrackLayout& layout = *Area()->GetLayout();
  // With a negative row the clips keep their track but still move in time.
  const int row = m_magnetic.RowAt(CurrentPoint().y());
  bool trackChanged = false;
  if (row >= 0) {
    // Over a track of another media type the whole step is dropped, so the clips wait at their
    // last place until the pointer moves on.
    const TAudioTrack* track = Montage().GetTrack(layout.rows[size_t(row)].track);
    if (track && int(track->GetMediaType()) != m_lead.GetClipType())
      return;
    trackChanged = m_mover->ChangeTrack(layout.rows[size_t(row)].track);
  }
  if (m_timeLock) {
    m_mover->MoveTo(0);
    return;
  }
  // Measured from the press and not from the previous step, so rounding from pixels to frames does
  // not add up over a long drag.
  frame_t offset = TimeAt(CurrentPoint().x()) - m_pressTime;
  // The clamped offset is what counts, not whether it changed.
  if (offset != 0)
    (void)m_mover->ClampOffset(offset);
  if (!trackChanged && offset == m_lastOffset)
    return;
  const TMontageMagnet* magnet = nullptr;
  int orientation = 0;
  offset = SnappedOffset(offset, &magnet, &orientation);
  // A magnet can ask for a place beyond the mover's limits. The limit wins, and the snap line is
  // dropped because the clip no longer meets the magnet.
  if (m_mover->ClampOffset(offset))
    magnet = nullptr;
  m_lastOffset = offset;
  // The position the snap line shows is not needed here.
  (void)m_magnetic.Show(CurrentPoint(), magnet, orientation);
  m_mover->MoveTo(offset);
  // Read after MoveTo, so that the hint and the signal below carry the start the lead clip has
  // now.
  Area()->Hints().ShowPositionHint(QCoreApplication::translate("AudioMontage", "Clip Start:"),
                                   m_lead.GetClipStart());
  emit MontageViewBusOf(Montage()).SignalClipGestureInProgress(m_lead.GetTrackIndex(), m_lead.GetClipStart());
}

// Probes points of the lead clip as it would lie at this offset. Each has a fixed slot: 0 the cue
// point, 1 the start, 2 the end, 3 the end cue point. The slot that hits decides how the magnet's
// position is turned back into an offset. The two outputs are written only on a hit, so the caller
// must initialize them.
frame_t TMoveClipAction::SnappedOffset(frame_t offset, const TMontageMagnet** magnet, int* orientation)
{
  const TTrackArea& area = *Area();
  const frame_t start = m_leadStart + offset;
  // The end is the last frame inside the clip: a start of 1000 and a length of 500 give 1499.
  const frame_t end = start + m_lead.GetLength() - 1;
  const frame_t cue = m_lead.GetCuePoint();
  const int width = area.width();
  // Tested in 64 bits before the casts to int below, which could not hold a point far outside the
  // view at high zoom.
  const auto inside = [&](qint64 x) { return x >= 0 && x < width; };
  const qint64 cueX = area.FrameToX(start + cue), startX = area.FrameToX(start),
               endX = area.FrameToLastX(end);
  const int kinds = Montage().GetOptions().magnetTargets;
  std::array<TMagnetProbe, 4> points{};
  if (inside(cueX))
    points[0] = {TMagnetArray::kCuePoint, int(cueX)};
  if (inside(startX) && (kinds & TMagnetArray::kCuePoint))
    points[1] = {TMagnetArray::kLeftClipEdge, int(startX)};
  if (inside(endX) && m_lead.GetClipType() != 1 && m_lead.GetClipType() != 3)
    points[2] = {TMagnetArray::kRightClipEdge, int(endX)};
  // The end cue point lies the clip's gap after the frame that follows it.
  const frame_t gap = GetGapAfter(m_lead);
  const qint64 endCueX = area.FrameToLastX(end + gap);
  if (inside(endCueX) && (kinds & TMagnetArray::kEndCuePoint))
    points[3] = {TMagnetArray::kEndCuePoint, int(endCueX)};
  if (!points[1].kind && !points[2].kind)
    return offset;
  // Describes the running move for the search only; it is cleared right after, before either
  // return.
  Area()->SetRunningClipOperation(
      {&m_lead, TTrackArea::EClipOperation::kMoving, m_mover ? m_mover->Crossfades() : nullptr});
  const TMagnetHit hit = Area()->Magnets().FindMagnet4(points, &m_lead, -1, ~0);
  Area()->SetRunningClipOperation({});
  if (!hit.magnet)
    return offset;
  *magnet = hit.magnet;
  *orientation = hit.point == 0 ? 0 : 1;
  const frame_t length = m_lead.GetLength();
  // With a lead start of 1000, length 500, cue 100 and gap 200, a magnet at 2000 gives 900 for the
  // cue point, 1000 for the start, 500 for the end (the clip then covers 1500 to 1999) and 300 for
  // the end cue point.
  switch (hit.point) {
  case 0:
    return hit.magnet->position - m_leadStart - cue;
  case 1:
    return hit.magnet->position - m_leadStart;
  case 2:
    // The frame after the end meets the magnet: the clips touch.
    return hit.magnet->position - (m_leadStart + length - 1) - 1;
  default:
    return hit.magnet->position - (m_leadStart + length - 1 + gap) - 1;
  }
}

int TMoveClipAction::OnEnd()
{
  EndEditTracking();
  CloseBracket();
  int result = 0;
  if (IsDragging() && m_mover) {
    if (Area())
      Area()->StopAutoScroll();
    m_magnetic.Clear();
    // A move that changed nothing records no step.
    DoneElseShown(m_mover->Commit(false));
    result = 1;
  } else {
    // Whether the cursor moved changes nothing here: the views follow its signal.
    (void)Montage().SetCursor(TimeAt(CurrentPoint().x()), true, true);
    result = IsDoubleClick() ? 1 : 0;
  }
  m_mover.reset();
  return result;
}

// --- copying ----------------------------------------------------------------------

TCopyClipAction::TCopyClipAction(TTrackArea* area, QPoint press, TClip& clip)
    : TMontageMouseAction(area, press, -1), m_clip(clip)
{
}

void TCopyClipAction::OnMove()
{
  if (IsDragging() && Area())
    Area()->StartAutoScroll();
}

void TCopyClipAction::OnStartDrag()
{
  TTrackArea* area = Area();
  // A drop into the same montage does not snap onto the dragged clips.
  if (Montage().GetRippleMode() == ERippleMode::kOff)
    for (TClip* clip : Montage().Clips())
      if (clip->IsSelected())
        area->Magnets().SetOwnerActive(clip, false);
  m_selectedCount = Montage().Selection().GetSelectionCount(-1);
  // Pressed inside the time selection of its track, the drag takes only
  // the part of the clip under the selection.
  const frame_t pressTime = TimeAt(PressPoint().x());
  const TFrameRange part = ClipSelectionPart(m_clip);
  // An empty part has its last frame before its first. The press must also lie inside the
  // selection: with 1000 to 2000 selected, a press at 2500 on the same clip drags the whole clip.
  const bool selectionPart = Montage().HasSelectionOnTrack(m_clip.GetTrackIndex()) &&
                             part.last >= part.first && pressTime >= Montage().GetSelectionStart() &&
                             pressTime <= Montage().GetSelectionEnd();
  const EDropItemKind kind = selectionPart ? EDropItemKind::kClipSelectionPart : EDropItemKind::kClip;
  // exec runs an event loop in which the area, and the drag as its child, can be destroyed. The
  // QPointer is null then, and the test after exec avoids a second deletion.
  QPointer<QDrag> drag = new QDrag(area);
  drag->setMimeData(MakeClipDragData(area, m_clip, kind).release());
  // The picture is the 80 by 20 pixels around the press, and the hot spot (40, 10) is the press
  // point within it, so the image stays under the pointer as it was grabbed.
  const QPixmap picture = area->grab(QRect(PressPoint() - QPoint(40, 10), QSize(80, 20)));
  drag->setPixmap(picture);
  drag->setHotSpot(QPoint(40, 10));
  drag->setDragCursor(area->DragCursorFor(int(kind), m_selectedCount).pixmap(), Qt::CopyAction);
  drag->exec(Qt::CopyAction);
  if (drag)
    drag->deleteLater();
}

int TCopyClipAction::OnEnd()
{
  CloseBracket();
  if (IsDragging() && !IsDoubleClick()) {
    if (Area()) {
      Area()->StopAutoScroll();
      // Switches on the magnets of all clips, not just the selected ones, since the selection may
      // have changed during the drag.
      for (TClip* clip : Montage().Clips())
        Area()->Magnets().SetOwnerActive(clip, true);
    }
    return 1;
  }
  if (!IsDoubleClick())
    return 0;
  OpenClipSource(m_clip);
  return 1;
}
