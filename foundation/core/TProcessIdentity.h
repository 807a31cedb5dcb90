#pragma once
// Who a process is, told apart from every other process of the machine
// before and after it: its id, the time it started (clock ticks since the
// boot) and the boot it runs in. An id alone is not enough, since a later
// process may get the id of one that has ended. Lets a process leave a
// record on disk that others can check against the living.
#include <QString>

#include <cstdint>

struct TProcessIdentity
{
  int64_t pid = 0; // 0: nobody known
  uint64_t startTime = 0;
  QString bootId;

  // The calling process, asked anew on every call (a forked child is
  // another process than its parent).
  static TProcessIdentity Current();

  bool IsKnown() const { return pid > 0; }
  // Whether this process still runs; a process that has ended but whose
  // parent has not taken its exit status yet does not.
  bool IsAlive() const;

  bool operator==(const TProcessIdentity& other) const
  {
    return pid == other.pid && startTime == other.startTime && bootId == other.bootId;
  }
  bool operator!=(const TProcessIdentity& other) const { return !(*this == other); }
};
