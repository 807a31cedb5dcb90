#pragma once

// Switching every plug-in of one effect chain on or off as one undo step.
// Undo and redo exchange the chain's bypass-all word with the recorded one;
// a run of toggles merges into one step that goes back to the state before
// the run.

#include "foundation/core/TSwapOperation.h"
#include "model/montage/TDspUnitLocation.h"

class TDspUnit;
class TMontage;

class TOp_BypassAllClipFx : public TSwapOperation
{
public:
  // Sets the chain's word to state; false (and no step) when it holds it already.
  static TSubmitResult Submit(TMontage& montage, TDspUnit& chain, int state);
  TOp_BypassAllClipFx(TMontage& montage, TDspUnit& chain, int state);
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TMontage& m_montage;
  TDspUnitLocation m_location;
  int m_state; // the word to set; after a run, the word to restore
};
