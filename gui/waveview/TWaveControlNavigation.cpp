// The navigation steps of a wave control: every change of what the main
// control shows becomes one step of its own undo history.
#include "gui/waveview/TOp_ApplyWaveControlSnapshot.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "model/document/TWave.h"

#include <memory>
#include <utility>

namespace {

// The control's present state as a step holds it.
TWaveControlSnapshot CurrentState(const TWaveControl& control)
{
  TWaveControlSnapshot state(control, true, 0);
  state.m_name.clear();
  state.m_restoreView = state.m_restoreCursor = state.m_restoreSelection = true;
  return state;
}

} // namespace

void TWaveControl::BeginNavigation(bool closePending, bool intermediate)
{
  if (m_isSecondary || m_applyingSnapshot)
    return;
  if (closePending && m_pendingNavigation) {
    if (m_pendingNesting != 0)
      m_pendingNesting = 1;
    EndNavigation();
  }
  if (!m_pendingNavigation) {
    const TWaveControlSnapshot state = CurrentState(*this);
    m_pendingNavigation = intermediate ? new TOp_ApplyWaveControlSnapshotIM(this, state)
                                       : new TOp_ApplyWaveControlSnapshot(this, state);
    m_pendingNesting = 0;
  }
  ++m_pendingNesting;
}

void TWaveControl::EndNavigation()
{
  if (m_applyingSnapshot || !m_pendingNavigation)
    return;
  if (m_pendingNesting-- > 1)
    return;
  std::unique_ptr<TOp_ApplyWaveControlSnapshot> step(std::exchange(m_pendingNavigation, nullptr));
  m_pendingNesting = 0;
  if (step->m_snapshot.SameStateAs(CurrentState(*this)) && step->m_snapshot.m_kind == 0)
    return;
  SubmitStep(std::move(step));
}

void TWaveControl::SubmitStep(std::unique_ptr<TOp_ApplyWaveControlSnapshot> step)
{
  // The change mask decides which earlier step this one merges with.
  step->ComputeChanges();
  // The view shows the new state already: the step is recorded as done.
  RecordOperation(std::move(step));
  emit SignalNavigationEvent();
}

void TWaveControl::_NewCursorPosition()
{
  if (m_isSecondary || m_applyingSnapshot || m_pendingNavigation || !m_document)
    return;
  const TWaveControlSnapshot state = FirstUndoableOperation() ? CurrentState(*this) : m_attachSnapshot;
  auto step = std::make_unique<TOp_ApplyWaveControlSnapshotIM>(this, state);
  step->m_fixedChanges = TOp_ApplyWaveControlSnapshot::kCursor;
  SubmitStep(std::move(step));
}

void TWaveControl::ApplySnapshot(const TWaveControlSnapshot& snapshot, int mask)
{
  const bool wasApplying = m_applyingSnapshot;
  m_applyingSnapshot = true;
  if (m_document) {
    if (mask & TOp_ApplyWaveControlSnapshot::kSelection)
      m_document->SetSelection(snapshot.m_selection.first, snapshot.m_selection.last,
                               quint64(snapshot.m_cursorChannels), true, false);
    if (mask & TOp_ApplyWaveControlSnapshot::kVisibleRange)
      SetVisibleRange(snapshot.m_visibleRange, 0, false, false);
    // A step that changed the vertical zoom also brings it back.
    if ((mask & TOp_ApplyWaveControlSnapshot::kVerticalZoom) && snapshot.m_verticalZoom > 0 &&
        snapshot.m_verticalZoom != m_scene->GetVerticalZoom())
      SetVerticalZoomAndFollow(snapshot.m_verticalZoom, true);
    if (mask & TOp_ApplyWaveControlSnapshot::kCursor)
      m_document->SetCursor(quint64(snapshot.m_cursorChannels), snapshot.m_cursor, false, false);
  }
  m_scene->update();
  m_applyingSnapshot = wasApplying;
}
