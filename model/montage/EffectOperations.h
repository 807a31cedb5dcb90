#pragma once

// The undoable changes of an effect chain: one slot changed (another
// plug-in, other settings, bypass), and slots moved or put in a new order.
// Each finds its chain again by its location in the montage.

#include "foundation/core/TSwapOperation.h"
#include "model/montage/TDspUnitLocation.h"
#include "model/montage/TPluginSlot.h"

#include <QList>

class TDspUnit;
class TMontage;

class TOp_ChangeEffect : public TSwapOperation
{
public:
  // Made after the change: previous is the slot at the index as it was.
  TOp_ChangeEffect(TMontage& montage, TDspUnit& chain, int index, const TPluginSlot& previous);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TMontage& m_montage;
  TDspUnitLocation m_location;
  int m_slotSerial;
  TPluginSlot m_slot;
  QString m_effectName;
};

class TOp_SwapClipEffects : public TSwapOperation
{
public:
  // The slot at from goes to to.
  static TSubmitResult Submit(TDspUnit& chain, int from, int to);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Swap(int notify) override;

private:
  friend TSubmitResult ReorderEffects(TDspUnit& chain, const QList<int>& order);
  TOp_SwapClipEffects(TMontage& montage, TDspUnit& chain, const QList<int>& order, int from, int to);

  TMontage& m_montage;
  TDspUnitLocation m_location;
  QList<int> m_order; // slot serials; empty for a move of one slot
  int m_from;
  int m_to;
};

// The chain's slots in the order of the serials, as one step; nothing to
// change when that is the order they have.
[[nodiscard]] TSubmitResult ReorderEffects(TDspUnit& chain, const QList<int>& order);
