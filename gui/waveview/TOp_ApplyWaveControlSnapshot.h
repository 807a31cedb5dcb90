#pragma once

#include "foundation/core/TOperation.h"
#include "gui/waveview/TWaveControlSnapshot.h"

class TWaveControl;

// One navigation step of a wave control's own undo history: performing,
// undoing and redoing it are all one swap between the state it holds and
// what the control shows, so the user can go back and forth through the
// places visited. A step is submitted holding the state from before the
// change, recorded without being performed.
class TOp_ApplyWaveControlSnapshot : public TOperation
{
public:
  // What a step changes.
  enum EChange
  {
    kSelection = 2,
    kCursor = 4,
    kVisibleRange = 8,
    kVerticalZoom = 16
  };

  TOp_ApplyWaveControlSnapshot(TWaveControl* control, const TWaveControlSnapshot& snapshot);
  static const TTemplate& Template();

  bool Execute(int notify) override;
  void Redo(int notify) override { Swap(); }
  void Undo(int notify) override { Swap(); }
  bool IsTrivial() const override { return true; }
  bool MergeWithPreviousOperation(TOperation* previous) override;

  bool Do();
  void Swap();
  // Whether the step does anything; sets m_changes.
  bool ComputeChanges();
  // The change bits between two snapshots.
  static int Differences(const TWaveControlSnapshot& a, const TWaveControlSnapshot& b);

  TWaveControlSnapshot m_snapshot;
  TWaveControl* m_control;
  int m_changes = 0;
  int m_fixedChanges = 0;

protected:
  TOp_ApplyWaveControlSnapshot(const TTemplate& operationTemplate, TWaveControl* control,
                               const TWaveControlSnapshot& snapshot);
};

// The intermediate form: steps gathered while something is under way
// (scrolling, zooming, cursor moves).
class TOp_ApplyWaveControlSnapshotIM : public TOp_ApplyWaveControlSnapshot
{
public:
  TOp_ApplyWaveControlSnapshotIM(TWaveControl* control, const TWaveControlSnapshot& snapshot);
  static const TTemplate& Template();
};
