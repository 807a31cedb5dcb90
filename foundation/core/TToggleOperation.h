#pragma once

#include "foundation/core/TOperation.h"

// An operation that flips something on and off: doing, undoing and redoing it
// all toggle.
class TToggleOperation : public TOperation
{
public:
  using TOperation::TOperation;

  bool Execute(int notify) override
  {
    Toggle(notify);
    return true;
  }
  void Redo(int notify) override { Execute(notify); }
  void Undo(int notify) override { Toggle(notify); }
  virtual void Toggle(int notify) = 0;
};
