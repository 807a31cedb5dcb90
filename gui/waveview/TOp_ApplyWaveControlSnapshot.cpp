/*
 * Holds one state of a wave control and trades it for the one on display. Execute, Undo and Redo
 * all end in Swap, so after each of them the step holds the state just left. ComputeChanges
 * records in m_changes what the step affects, and merging relies on that mask, so it has to be
 * computed before two steps are compared.
 */
#include "gui/waveview/TOp_ApplyWaveControlSnapshot.h"

#include "foundation/core/TChiefOperator.h"
#include "gui/waveview/TWaveControl.h"

#include <cmath>

namespace {

const TOperation::TTemplate s_template("TOp_ApplyWaveControlSnapshot", 142, "Apply Snapshot");
const TOperation::TTemplate s_templateIM("TOp_ApplyWaveControlSnapshotIM", 13, "Apply Snapshot");

} // namespace

TOp_ApplyWaveControlSnapshot::TOp_ApplyWaveControlSnapshot(TWaveControl* control,
                                                           const TWaveControlSnapshot& snapshot)
    : TOp_ApplyWaveControlSnapshot(s_template, control, snapshot)
{
}

TOp_ApplyWaveControlSnapshot::TOp_ApplyWaveControlSnapshot(const TTemplate& operationTemplate,
                                                           TWaveControl* control,
                                                           const TWaveControlSnapshot& snapshot)
    : TOperation(operationTemplate, control, qint64(quintptr(control))), m_snapshot(snapshot),
      m_control(control)
{
}

const TOperation::TTemplate& TOp_ApplyWaveControlSnapshot::Template()
{
  return s_template;
}

TOp_ApplyWaveControlSnapshotIM::TOp_ApplyWaveControlSnapshotIM(TWaveControl* control,
                                                               const TWaveControlSnapshot& snapshot)
    : TOp_ApplyWaveControlSnapshot(s_templateIM, control, snapshot)
{
}

const TOperation::TTemplate& TOp_ApplyWaveControlSnapshotIM::Template()
{
  return s_templateIM;
}

bool TOp_ApplyWaveControlSnapshot::Execute(int)
{
  return Do();
}

bool TOp_ApplyWaveControlSnapshot::Do()
{
  Swap();
  return true;
}

// Returns 0 for equal states, else the sum of the bits: a changed selection and cursor give 2 + 4
// = 6.
int TOp_ApplyWaveControlSnapshot::Differences(const TWaveControlSnapshot& a, const TWaveControlSnapshot& b)
{
  int mask = 0;
  if (a.m_selection != b.m_selection)
    mask |= kSelection;
  if (a.m_cursor != b.m_cursor)
    mask |= kCursor;
  if (a.m_visibleRange != b.m_visibleRange)
    mask |= kVisibleRange;
  if (!(a.m_verticalZoom == b.m_verticalZoom))
    mask |= kVerticalZoom;
  return mask;
}

// For kind 0, m_fixedChanges takes precedence, then the comparison with the state held by the
// latest undoable step. Whatever is still undecided is compared with the control itself. The mask
// starts at -1 because 0 is a real answer, "nothing changed".
bool TOp_ApplyWaveControlSnapshot::ComputeChanges()
{
  int mask = -1;
  if (m_snapshot.m_kind == 0 && m_control) {
    if (m_fixedChanges != 0) {
      mask = m_fixedChanges;
    } else {
      auto* previous = dynamic_cast<TOp_ApplyWaveControlSnapshot*>(m_control->FirstUndoableOperation());
      if (previous && previous != this)
        mask = Differences(m_snapshot, previous->m_snapshot);
    }
  }
  if (mask < 0)
    mask = m_control ? Differences(m_snapshot, TWaveControlSnapshot(*m_control, true, m_snapshot.m_kind)) : 0;
  m_changes = mask;
  if (mask == 0)
    return false;
  // Kind 1 still counts as a step, but keeps no change bits.
  if (m_snapshot.m_kind == 1)
    m_changes = 0;
  return true;
}

void TOp_ApplyWaveControlSnapshot::Swap()
{
  if (!m_control)
    return;
  // Taken before ApplySnapshot overwrites the control; otherwise there would be nothing to go back
  // to.
  TWaveControlSnapshot current(*m_control, true, m_snapshot.m_kind);
  current.m_name.clear();
  current.m_restoreView = current.m_restoreCursor = current.m_restoreSelection = true;
  // 255 includes every EChange bit. Kind 1 applies only the parts it asks for: with m_restoreView
  // alone the mask is 8 + 16 = 24.
  int mask = 255;
  if (m_snapshot.m_kind == 1) {
    mask = 0;
    if (m_snapshot.m_restoreSelection)
      mask |= kSelection;
    if (m_snapshot.m_restoreView)
      mask |= kVisibleRange | kVerticalZoom;
    if (m_snapshot.m_restoreCursor)
      mask |= kCursor;
  }
  m_control->ApplySnapshot(m_snapshot, mask);
  m_snapshot = current;
}

// Only runs of the same change merge: a cursor step (4) joins another cursor step, but not a
// scroll (8). Kind 1 stays separate, as does a step following another type of operation.
bool TOp_ApplyWaveControlSnapshot::MergeWithPreviousOperation(TOperation* previous)
{
  auto* step = dynamic_cast<TOp_ApplyWaveControlSnapshot*>(previous);
  if (!step || step->m_changes != m_changes || m_snapshot.m_kind == 1)
    return false;
  // The merged step leads back to the state before the whole run.
  m_snapshot = step->m_snapshot;
  return true;
}
