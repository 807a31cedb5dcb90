/*
 * Carries one mouse gesture on an envelope from press to release. OnStart saves the state and
 * applies the press: an edit for a double click, otherwise a change of selection. OnMove then
 * rebuilds the envelope from the copy taken after the press, and OnEnd settles the selection and
 * registers the undo step. The later steps rely on the copies made in OnStart, and do nothing when
 * it found no valid point.
 */
#include "gui/envelopeeditor/TCurveControlAction.h"

#include "gui/envelopeeditor/EEnvelopeValueMode.h"
#include "gui/envelopeeditor/TWaveEnvelopeScene.h"

#include <algorithm>

namespace {

// Changes just the selection bit and ignores an index outside the envelope, so callers may pass i
// + 1 for the end of a segment unchecked.
void Select(TEnvelope& envelope, int index, bool on)
{
  if (index < 0 || index >= envelope.PointCount())
    return;
  qint32& flags = envelope.Points()[size_t(index)].flags;
  flags = on ? flags | kPointSelected : flags & ~kPointSelected;
}

bool IsSelected(const TEnvelope& envelope, int index)
{
  return index >= 0 && index < envelope.PointCount() && envelope.Points()[size_t(index)].IsSelected();
}

// The start, the end and the fade junctions: a double click resets them
// instead of removing them, so the envelope keeps its span and its fades.
bool IsFixedPoint(const TEnvelope& envelope, int index)
{
  return index == 0 || index == envelope.PointCount() - 1 ||
         (envelope.Points()[size_t(index)].flags & kPointFixed) != 0;
}

} // namespace

TCurveControlAction::TCurveControlAction(TWaveEnvelopeScene* scene, const TEnvelopeHit& hit, QPoint press,
                                         Qt::KeyboardModifiers modifiers, int clickCount)
    : TMouseAction(press), m_scene(scene), m_envelopeIndex(hit.envelope), m_pointIndex(hit.point),
      m_pressModifiers(modifiers), m_pressClicks(clickCount), m_onPoint(hit.kind == TEnvelopeHit::kPoint)
{
  m_insertFrame = double(hit.frame);
}

// Signals from the destructor, so listeners hear of the change even if the gesture ends without
// OnEnd. The QPointer is null once the scene has been destroyed.
TCurveControlAction::~TCurveControlAction()
{
  if (m_scene)
    emit m_scene->SignalEnvelopeChange();
}

// Looks the envelope up again for each event instead of keeping a pointer into the list. Null when
// the scene, the list or the index is no longer there, so callers test the result first.
TEnvelope* TCurveControlAction::Envelope() const
{
  if (!m_scene || !m_scene->GetEnvelopes())
    return nullptr;
  TEnvelopeSet& envelopes = *m_scene->GetEnvelopes();
  if (m_envelopeIndex < 0 || m_envelopeIndex >= int(envelopes.size()))
    return nullptr;
  return &envelopes[size_t(m_envelopeIndex)];
}

void TCurveControlAction::OnStart()
{
  TEnvelope* envelope = Envelope();
  if (!envelope || m_pointIndex < 0 || m_pointIndex >= envelope->PointCount())
    return;
  // Both copies must precede the changes below: m_before is the undo state, and m_selection is
  // what OnEnd puts back after a press on a segment.
  m_before = *m_scene->GetEnvelopes();
  m_selection = *envelope;
  if (m_pressClicks >= 1) {
    if (!m_onPoint) {
      envelope->InsertPoint(m_insertFrame, -1, -1.0f);
    } else if (IsFixedPoint(*envelope, m_pointIndex)) {
      envelope->Points()[size_t(m_pointIndex)].value = 1.0f;
      // The value was written straight into the point, so the envelope has to be recomputed here.
      envelope->Recompute();
    } else {
      envelope->RemovePoint(m_pointIndex);
    }
  } else if (m_onPoint) {
    PressOnPoint(*envelope);
  } else {
    PressOnSegment(*envelope);
  }
  m_selectedCount = envelope->CountSelectedPoints();
  // Taken after the press was applied, so that each drag step starts with the new selection.
  m_working = *envelope;
  m_scene->Refresh();
}

// Control toggles the point and wins over Shift, which extends the selection. A plain press on an
// unselected point selects it alone; on a selected point it keeps the selection, so that the whole
// group can be dragged.
void TCurveControlAction::PressOnPoint(TEnvelope& envelope)
{
  const int i = m_pointIndex;
  m_wasSelected = IsSelected(envelope, i);
  if (m_pressModifiers & Qt::ControlModifier) {
    Select(envelope, i, !m_wasSelected);
  } else if (m_pressModifiers & Qt::ShiftModifier) {
    // From the clicked point to the nearest other selected point: looked for
    // backwards first, then forwards; a volume envelope's ends are left out.
    const bool volume = IsVolumeFunction(envelope.GetFunction());
    const int count = envelope.PointCount();
    int other = -1;
    // Starts two points away, as there is nothing to fill in between direct neighbours. With point
    // 2 selected and a press on 6, this finds 2 and points 2 to 6 become selected; the forward
    // search is then skipped.
    for (int k = i - 2; k >= (volume ? 1 : 0) && other < 0; --k)
      if (IsSelected(envelope, k))
        other = k;
    for (int k = i + 2; k <= (volume ? count - 2 : count - 1) && other < 0; ++k)
      if (IsSelected(envelope, k))
        other = k;
    if (other < 0)
      other = i;
    for (int k = std::min(i, other); k <= std::max(i, other); ++k)
      Select(envelope, k, true);
  } else if (!m_wasSelected) {
    envelope.SelectAllPoints(false);
    Select(envelope, i, true);
  }
  // OnEnd uses this to drop a selection that was made just for the drag.
  m_newlySelected = !m_wasSelected && IsSelected(envelope, i);
}

// Shift or Control selects the two ends of the segment for the drag. Without them the segment
// moves alone only if both ends were already selected; otherwise the whole curve moves.
void TCurveControlAction::PressOnSegment(TEnvelope& envelope)
{
  const int i = m_pointIndex;
  m_restoreSelection = true;
  if (m_pressModifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
    envelope.SelectAllPoints(false);
    Select(envelope, i, true);
    Select(envelope, i + 1, true);
    m_singleSegment = true;
  } else {
    m_singleSegment = IsSelected(envelope, i) && IsSelected(envelope, i + 1);
  }
}

void TCurveControlAction::OnMove()
{
  TEnvelope* envelope = Envelope();
  // Double clicks did their work at the press, and an empty working copy means there is nothing to
  // start from.
  if (!envelope || !IsDragging() || m_pressClicks >= 1 || m_working.PointCount() == 0)
    return;
  Drag(*envelope);
  m_scene->Refresh();
  m_scene->ShowInfo(m_scene->HitTest(CurrentPoint()));
}

void TCurveControlAction::Drag(TEnvelope& envelope)
{
  // Starting over from the working copy keeps rounding and limits from adding up over many moves,
  // and dragging back to the press point undoes the change.
  envelope = m_working;
  const TEnvelopeLane lane = m_scene->LaneOf(m_envelopeIndex);
  const double from = lane.YToValue(PressPoint().y());
  const double to = lane.YToValue(CurrentPoint().y());
  // A ratio needs two values above 0; below the lane the change is a shift.
  const bool multiplicative = from > 0 && to > 0 && m_scene->GetMode() == kEnvelopeLevel;
  // From 0.5 to 1.0 is a factor of 2 in level mode and a shift of 0.5 in the others.
  const double amount = multiplicative ? to / from : to - from;
  const double neutral = multiplicative ? 1.0 : 0.0;
  const double timeDelta = m_scene->FramesOfPixels(CurrentPoint().x() - PressPoint().x());
  const double limit = m_scene->PositionLimit();
  const bool control = m_pressModifiers & Qt::ControlModifier;
  const bool shift = m_pressModifiers & Qt::ShiftModifier;
  if (m_onPoint) {
    // With fewer than two selected points the pressed one moves, selected or not. Control and
    // Shift together hold the time; in a group, Shift alone holds the values.
    if (m_selectedCount < 2)
      envelope.MoveFadePoint(limit, m_pointIndex, control && shift ? 0 : timeDelta, multiplicative, control,
                             amount);
    else
      envelope.MoveSelectedPoints(limit, control && shift ? 0 : timeDelta, multiplicative,
                                  shift && !control ? neutral : amount);
  } else if (m_singleSegment) {
    // A segment moves along one axis: time with Shift, values without it.
    if (shift)
      envelope.MoveSelectedPoints(limit, timeDelta, multiplicative, neutral);
    else
      envelope.MoveSelectedPoints(limit, 0, multiplicative, amount);
  } else {
    // The whole curve: shown selected while it moves.
    envelope.SelectAllPoints(true);
    if (CurrentPoint().y() != PressPoint().y())
      envelope.ChangeLevel(multiplicative, amount);
  }
}

int TCurveControlAction::OnEnd()
{
  TEnvelope* envelope = Envelope();
  if (!envelope || m_before.empty())
    return 0;
  if (m_restoreSelection) {
    // Flags are put back by index, which works only while the number of points is unchanged.
    if (envelope->PointCount() == m_selection.PointCount()) {
      for (int i = 0; i < envelope->PointCount(); ++i)
        Select(*envelope, i, IsSelected(m_selection, i));
    } else {
      envelope->SelectAllPoints(false);
    }
  }
  const bool plain = !(m_pressModifiers & (Qt::ControlModifier | Qt::ShiftModifier));
  // After a drag, a selection that the press created is cleared. Without a drag, a plain click on
  // a point that was already selected clears everything, while a newly selected point stays
  // selected.
  if (m_pressClicks >= 1 || IsDragging()) {
    if (m_newlySelected)
      envelope->SelectAllPoints(false);
  } else if (m_onPoint && m_wasSelected && plain) {
    envelope->SelectAllPoints(false);
  }
  m_scene->Refresh();
  // Only the edited envelope differs between the two lists; the others enter both as they were at
  // the press.
  TEnvelopeSet after = m_before;
  after[size_t(m_envelopeIndex)] = *envelope;
  m_scene->RegisterUndo(m_before, after);
  return 0;
}
