/*
 * Keeps one step of a view's undo as a snapshot that trades places with the view's present state.
 * Execute, Undo and Redo all come down to Swap, so a second call leads back to where the first
 * began. HasEffect has to run before a merge, since it fills the change mask that
 * MergeWithPreviousOperation compares.
 */
#include "gui/montage/TOp_ApplyAudioMontageSnapshot.h"

#include "gui/montage/MontageViewSnapshots.h"
#include "gui/montage/TMontageView.h"

namespace {

const TOperation::TTemplate s_template("TOp_ApplyAudioMontageSnapshot", 142, "Apply Snapshot");
const TOperation::TTemplate s_templateIM("TOp_ApplyAudioMontageSnapshotIM", 141, "Apply Snapshot");

} // namespace

TOp_ApplyAudioMontageSnapshot::TOp_ApplyAudioMontageSnapshot(TMontageView* view,
                                                             const TMontageSnapshot& snapshot)
    : TOp_ApplyAudioMontageSnapshot(s_template, view, snapshot)
{
}

TOp_ApplyAudioMontageSnapshot::TOp_ApplyAudioMontageSnapshot(const TTemplate& operationTemplate,
                                                             TMontageView* view,
                                                             const TMontageSnapshot& snapshot)
    : TOperation(operationTemplate, view, qint64(quintptr(view))), m_snapshot(snapshot), m_view(view)
{
}

const TOperation::TTemplate& TOp_ApplyAudioMontageSnapshot::Template()
{
  return s_template;
}

TOp_ApplyAudioMontageSnapshotIM::TOp_ApplyAudioMontageSnapshotIM(TMontageView* view,
                                                                 const TMontageSnapshot& snapshot)
    : TOp_ApplyAudioMontageSnapshot(s_templateIM, view, snapshot)
{
}

const TOperation::TTemplate& TOp_ApplyAudioMontageSnapshotIM::Template()
{
  return s_templateIM;
}

bool TOp_ApplyAudioMontageSnapshot::Execute(int)
{
  Swap();
  return true;
}

bool TOp_ApplyAudioMontageSnapshot::HasEffect()
{
  const int mask = m_snapshot.Difference(TakeViewSnapshot(*m_view, true, m_snapshot.content));
  // Content 1 leaves the mask at 0, but the result still tells whether anything differs.
  m_changes = m_snapshot.content == 1 ? 0 : mask;
  return mask != 0;
}

void TOp_ApplyAudioMontageSnapshot::Swap()
{
  // Taken before the snapshot is applied, as that overwrites what the view shows; the next Swap
  // brings this state back.
  TMontageSnapshot current = TakeViewSnapshot(*m_view, true, m_snapshot.content);
  int flags = TMontageSnapshot::kAllParts;
  // Content 0 applies all parts but the clips, and content 1 just the parts its restore flags
  // name: with restoreCursor alone, flags is kCursor. Other values apply all parts.
  if (m_snapshot.content == 0) {
    flags &= ~TMontageSnapshot::kClips;
  } else if (m_snapshot.content == 1) {
    flags = 0;
    if (m_snapshot.restoreSelection)
      flags |= TMontageSnapshot::kSelection;
    if (m_snapshot.restoreView)
      flags |=
          TMontageSnapshot::kVisibleRange | TMontageSnapshot::kVerticalZoom | TMontageSnapshot::kTrackScroll;
    if (m_snapshot.restoreClips)
      flags |= TMontageSnapshot::kClips;
    if (m_snapshot.restoreCursor)
      flags |= TMontageSnapshot::kCursor;
  }
  ApplyViewSnapshot(m_snapshot, *m_view, flags);
  m_snapshot = current;
}

bool TOp_ApplyAudioMontageSnapshot::MergeWithPreviousOperation(TOperation* previous)
{
  auto* step = dynamic_cast<TOp_ApplyAudioMontageSnapshot*>(previous);
  // Steps merge when they changed the same parts, so a cursor move and a scroll stay two steps.
  // The cast takes the IM form as well, so the two forms can merge with each other.
  if (!step || step->m_changes != m_changes || m_snapshot.content == 1)
    return false;
  // One undo step leads back to the state before both.
  m_snapshot = step->m_snapshot;
  return true;
}
