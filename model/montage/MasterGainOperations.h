#pragma once

// The undoable changes of a montage's master gain (the output track's gain)
// and of where the streamer applies it (before or after the output chain).
// Keyed by the montage, so a run of changes (a fader drag) is one step that
// undoes to the value before the first.

#include "foundation/core/TOperation.h"

class TMontage;

class TOp_ChangeGeneralGain : public TOperation
{
public:
  TOp_ChangeGeneralGain(TMontage& montage, float gain);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Undo(int notify) override { Execute(1); }
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TMontage& m_montage;
  float m_value; // the gain not applied now
};

class TOp_ChangeGeneralGainPrePost : public TOperation
{
public:
  TOp_ChangeGeneralGainPrePost(TMontage& montage, int position);
  bool Execute(int notify) override;
  void Undo(int notify) override { Execute(1); }
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TMontage& m_montage;
  int m_value; // the position not applied now
};
