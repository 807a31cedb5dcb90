#pragma once

#include "foundation/core/TOperation.h"
#include "model/montage/TMontageSnapshot.h"

class TMontageView;

// One step of a montage view's own undo history: performing, undoing and
// redoing it all swap the view between the state it holds and the state it
// shows, so that navigating back and forth walks through the places
// visited. It is recorded holding the state from before the change, without
// being performed.
class TOp_ApplyAudioMontageSnapshot : public TOperation
{
public:
  TOp_ApplyAudioMontageSnapshot(TMontageView* view, const TMontageSnapshot& snapshot);
  static const TTemplate& Template();

  bool Execute(int notify) override;
  void Undo(int notify) override { Swap(); }
  void Redo(int notify) override { Swap(); }
  bool IsTrivial() const override { return true; }
  bool MergeWithPreviousOperation(TOperation* previous) override;

  // Whether the view now differs from the kept state; keeps the change mask
  // (a partial snapshot keeps none, so it never merges).
  bool HasEffect();
  void Swap();

  TMontageSnapshot m_snapshot;
  TMontageView* m_view;
  int m_changes = 0;

protected:
  TOp_ApplyAudioMontageSnapshot(const TTemplate& operationTemplate, TMontageView* view,
                                const TMontageSnapshot& snapshot);
};

// The intermediate form, opened by what runs on for a while (scrolling,
// zooming with the wheel).
class TOp_ApplyAudioMontageSnapshotIM : public TOp_ApplyAudioMontageSnapshot
{
public:
  TOp_ApplyAudioMontageSnapshotIM(TMontageView* view, const TMontageSnapshot& snapshot);
  static const TTemplate& Template();
};
