#pragma once

#include <QThread>

// Thread priorities as the program names them, apart from the system's.
enum EAbstractThreadPriority
{
  kThreadPriorityIdle = 0,
  kThreadPriorityLowest = 1,
  kThreadPriorityLow = 2, // background work: its sources are read in low-priority mode
  kThreadPriorityNormal = 3,
  kThreadPriorityHigh = 4,
  kThreadPriorityHighest = 5,
  kThreadPriorityTimeCritical = 6 // real-time scheduling where the system permits it
};

// The Qt priority of a logical one; unknown values give the normal priority.
QThread::Priority LogicalToSystemPriority(int priority);

// Called on a thread: asks for real-time (round-robin) scheduling and answers
// whether the system granted it. Refused without the right to, which is normal
// for a desktop program; the thread then keeps its time-sharing priority.
bool TryRealTimeScheduling();
