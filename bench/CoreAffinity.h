#pragma once

// Running a benchmark's rows on some of the cores the process may use: a
// row for 1, 2, 4 and 8 cores shows how a figure grows with them.

#include <QDir>
#include <QString>
#include <QStringList>

#include <sched.h>

#include <string>
#include <vector>

// The cores the process may run on, as given (taskset), in order.
inline std::vector<int> AllowedCores()
{
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cores;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &set))
        cores.push_back(c);
  return cores;
}

// Every thread of the process, and whatever it starts, on the first
// `count` of the cores.
inline bool RunOnCores(const std::vector<int>& cores, int count)
{
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int i = 0; i < count && i < int(cores.size()); ++i)
    CPU_SET(cores[size_t(i)], &set);
  bool all = true;
  const QStringList threads =
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& thread : threads)
    all = sched_setaffinity(pid_t(thread.toInt()), sizeof set, &set) == 0 && all;
  return all;
}

// 1, 2, 4 and 8 cores, those of them fewer than the process may use, then
// all it may use.
inline std::vector<int> CoreCountsUpTo(int allowed)
{
  std::vector<int> counts;
  for (int count : {1, 2, 4, 8})
    if (count < allowed)
      counts.push_back(count);
  counts.push_back(allowed);
  return counts;
}

inline std::string CoresText(int count)
{
  return std::to_string(count) + (count == 1 ? " core" : " cores");
}
