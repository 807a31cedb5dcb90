#pragma once

#include "foundation/core/TThread.h"

#include <functional>

// A thread that runs one routine as its body, for work that needs no class of
// its own (a folder scan, a plug-in check loop).
class TWorkThread : public TThread
{
  Q_OBJECT

public:
  using TRoutine = uint (*)(void* argument);

  TWorkThread(TRoutine routine, void* argument, const QString& name = QString(), QObject* parent = nullptr);
  explicit TWorkThread(std::function<uint()> routine, const QString& name = QString(),
                       QObject* parent = nullptr);
  // Waits for the routine to return.
  ~TWorkThread() override;

protected:
  uint MainLoop() override;

private:
  std::function<uint()> m_routine;
};
