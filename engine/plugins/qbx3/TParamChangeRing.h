#pragma once

#include "foundation/base/plugins/QbxInterfaces.h"

#include <cstdint>
#include <vector>

class TParameterChanges;

// Parameter changes on their way between the main thread and processing.
// When full, a push overwrites the oldest entry; a push of a parameter at
// an offset that one of the five newest entries already holds replaces that
// entry's value. Not locked: the wrapper's parameter mutex guards it.
class TParamChangeRing
{
public:
  struct TEntry
  {
    Qbx::ParamID id;
    Qbx::ParamValue value;
    std::int32_t sampleOffset;
  };

  explicit TParamChangeRing(std::int32_t capacity) : m_capacity(capacity < 0 ? 0 : capacity) {}

  // A ring of capacity 0 drops the push.
  void Push(Qbx::ParamID id, std::int32_t sampleOffset, Qbx::ParamValue value);
  // Every point of every queue in use, in order.
  void PushAll(Qbx::IParameterChanges& changes);

  // Oldest first.
  template <class Visit> void ForEach(Visit&& visit) const
  {
    if (m_count == m_capacity) {
      for (std::int32_t i = m_write; i < m_capacity; ++i)
        visit(m_entries[static_cast<std::size_t>(i)]);
      for (std::int32_t i = 0; i < m_write; ++i)
        visit(m_entries[static_cast<std::size_t>(i)]);
    } else {
      for (std::int32_t i = 0; i < m_count; ++i)
        visit(m_entries[static_cast<std::size_t>(i)]);
    }
  }
  void Clear()
  {
    m_count = 0;
    m_write = 0;
  }

  std::int32_t Count() const { return m_count; }
  std::int32_t Capacity() const { return m_capacity; }

private:
  static constexpr std::int32_t kMergeWindow = 5;

  std::vector<TEntry> m_entries;
  std::int32_t m_capacity;
  std::int32_t m_count = 0;
  std::int32_t m_write = 0;
};
