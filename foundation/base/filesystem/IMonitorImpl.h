#pragma once

#include "foundation/base/filesystem/Change.h"

#include <memory>

namespace FS::Detail {

// A change monitor: a counted set of watched paths and the listeners that
// receive their changes.
class IMonitorImpl
{
public:
  using Paths = Structures::ArrayList<Zodu::Path>;

  virtual ~IMonitorImpl() = default;
  // Stops watching until the watched set changes again; paths and
  // listeners stay registered.
  virtual void stop() = 0;
  // Each call counts; a path is watched until removed as often as added.
  virtual bool addPaths(const Paths& paths) = 0;
  virtual bool removePaths(const Paths& paths) = 0;
  // A listener is registered at most once.
  virtual void addListener(const std::shared_ptr<IChangeListener>& listener) = 0;
  virtual void removeListener(const std::shared_ptr<IChangeListener>& listener) = 0;
};

} // namespace FS::Detail
