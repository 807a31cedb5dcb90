#pragma once

#include "foundation/base/ZoduNonCopyable.h"
#include "foundation/base/filesystem/IMonitorImpl.h"

#include <chrono>
#include <memory>
#include <thread>

namespace FS::Detail {

// Watches a counted set of paths, each with everything below it, through
// inotify, and hands the changes to the registered listeners in batches: a
// batch collects what happened within about one second of its first event.
// Events are read and delivered on the monitor's own thread, one batch at a
// time. The registered paths and listeners are guarded by one process-wide
// lock, which is not held while listeners run, so a listener may call the
// monitor again.
class NativeMonitor : public IMonitorImpl, Zodu::NonCopyable
{
public:
  static constexpr std::chrono::milliseconds kLatency{1000};

  NativeMonitor();
  ~NativeMonitor() override;

  void stop() override;
  bool addPaths(const Paths& paths) override;
  bool removePaths(const Paths& paths) override;
  void addListener(const std::shared_ptr<IChangeListener>& listener) override;
  void removeListener(const std::shared_ptr<IChangeListener>& listener) override;

  // The watched paths with their counts, in path order.
  std::vector<std::pair<Zodu::Path, std::uint32_t>> watchedPaths() const;
  // True once the monitor's thread watches the current set (and nothing is
  // waiting to be watched); for callers that must know that events from
  // now on are seen.
  bool isWatching() const;

  class State;

private:
  void restart(); // with the process-wide lock held

  std::shared_ptr<State> m_state;
  std::thread m_queue;
};

} // namespace FS::Detail
