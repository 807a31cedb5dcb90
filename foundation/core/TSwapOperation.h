#pragma once

#include "foundation/core/TOperation.h"

// An operation whose undo and redo are the same exchange of two states:
// both call Swap.
class TSwapOperation : public TOperation
{
public:
  using TOperation::TOperation;

  void Redo(int notify) override { Swap(notify); }
  void Undo(int notify) override { Swap(notify); }
  virtual void Swap(int notify) = 0;
};
