#pragma once
// The progress display that a loop host shows for its engines: the dialog
// that owns the host gives one with a progress bar; without one the
// engines run to the end.
#include "engine/loops/ELoopTunerRequest.h"

class ILoopProgressDisplay
{
public:
  virtual ~ILoopProgressDisplay() = default;
  virtual void Begin(const TLoopProgressRecord& record) = 0;
  virtual void Reset(const QString& text, qint64 total) = 0;
  // False when the user cancelled.
  virtual bool Notify(qint64 value) = 0;
  virtual bool UserHasCancelled() = 0;
  // Display 1 for steps without progress values, 0 for counted ones.
  virtual void SetDisplay(int display) = 0;
  virtual void End() = 0;
};
