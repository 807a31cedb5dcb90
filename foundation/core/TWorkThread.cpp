/*
 * Runs a stored callable as the thread's body; a function pointer and its argument are wrapped
 * into one first.
 */
#include "foundation/core/TWorkThread.h"

TWorkThread::TWorkThread(TRoutine routine, void* argument, const QString& name, QObject* parent)
    : TWorkThread(std::function<uint()>([routine, argument] { return routine(argument); }), name, parent)
{
}

TWorkThread::TWorkThread(std::function<uint()> routine, const QString& name, QObject* parent)
    : TThread(name, parent), m_routine(std::move(routine))
{
}

TWorkThread::~TWorkThread()
{
  // Must happen here, while m_routine still exists.
  WaitForEnd();
}

uint TWorkThread::MainLoop()
{
  return m_routine ? m_routine() : 0;
}
