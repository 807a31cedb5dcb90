#pragma once
// The loop engines' progress shown with the application's progress bar,
// which lets events through and offers the cancel.
#include "engine/loops/ILoopProgressDisplay.h"

#include <memory>

class TScopedProgress;

class TLoopProgressBar : public ILoopProgressDisplay
{
public:
  TLoopProgressBar();
  ~TLoopProgressBar() override;
  void Begin(const TLoopProgressRecord& record) override;
  void Reset(const QString& text, qint64 total) override;
  bool Notify(qint64 value) override;
  bool UserHasCancelled() override;
  void SetDisplay(int display) override;
  void End() override;

private:
  std::unique_ptr<TScopedProgress> m_bar;
  int m_cancelPolicy = 1;
  int (*m_stopMessage)() = nullptr;
};
