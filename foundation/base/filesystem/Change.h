#pragma once

#include "foundation/base/Structures.h"
#include "foundation/base/ZoduPath.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

namespace FS {

// The numbers are fixed.
enum class ChangeKind : std::int32_t
{
  added = 0,
  removed = 1,
  modified = 2,
  renamed = 3,
  other = 4
};

struct Change
{
  ChangeKind kind = ChangeKind::other;
  Zodu::Path path;    // for a rename the new path
  Zodu::Path oldPath; // for a rename the old path, otherwise empty

  bool operator==(const Change& other) const
  {
    return kind == other.kind && path == other.path && oldPath == other.oldPath;
  }
};

// The changes of one delivery, in the order they happened.
struct ChangeBatch
{
  Structures::ArrayList<Change> changes;
  std::chrono::system_clock::time_point time;
};

class IChangeListener
{
public:
  virtual ~IChangeListener() = default;
  // Runs on the monitor's own thread.
  virtual void onChanges(const ChangeBatch& batch) = 0;
};

// A listener that hands every batch to one function.
template <class Function = std::function<void(const ChangeBatch&)>>
class GenericChangeListener : public IChangeListener
{
public:
  explicit GenericChangeListener(Function function) : m_function(std::move(function)) {}
  void onChanges(const ChangeBatch& batch) override { m_function(batch); }

private:
  Function m_function;
};

} // namespace FS
