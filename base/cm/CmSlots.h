#pragma once

#include <cstdint>
#include <vector>

class CmObject;

// The slot block shared by CmArray and CmOrderedArray: allocated slots, the
// items in use and the growth delta (above 0: that many more slots; -1:
// double, from 10; 0 or below -1: fixed size).
class CmSlots
{
public:
  CmSlots(std::int32_t initialSize, std::int32_t delta);

  std::int32_t capacity() const { return static_cast<std::int32_t>(m_slots.size()); }
  std::int32_t count() const { return m_count; }
  std::int32_t delta() const { return m_delta; }
  void setDelta(std::int32_t delta) { m_delta = delta; }
  CmObject* at(std::int32_t index) const { return index >= 0 && index < m_count ? m_slots[index] : nullptr; }
  CmObject** begin() { return m_slots.data(); }
  CmObject** end() { return m_slots.data() + m_count; }

  // Makes room for one more item; false for a full fixed-size block.
  bool reserveOne();
  // The caller has made room.
  void insert(std::int32_t position, CmObject* item);
  // The item taken out, or null outside the items.
  CmObject* takeAt(std::int32_t index);
  void clear() { m_count = 0; }

private:
  std::vector<CmObject*> m_slots;
  std::int32_t m_count = 0;
  std::int32_t m_delta;
};
