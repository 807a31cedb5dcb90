#pragma once

#include "foundation/base/TContainer.h"

#include <algorithm>
#include <memory>
#include <utility>

// An array of items in one block. When a full array receives an item it
// grows by its delta: above 0 by that many places, -1 doubles (from 10), 0
// or below -1 never grows and the add fails.
template <class T> class TArrayBase : public TContainer<T>
{
public:
  explicit TArrayBase(std::int32_t capacity = 0, std::int32_t delta = kDefaultDelta) : m_delta(delta)
  {
    setCapacity(capacity);
  }
  TArrayBase(const TArrayBase& other) : TContainer<T>(other) { assignFrom(other); }
  TArrayBase& operator=(const TArrayBase& other)
  {
    assignFrom(other);
    return *this;
  }

  using TContainer<T>::remove;

  std::int32_t count() const override { return m_count; }
  std::int32_t size() const override { return m_capacity; }

  // Where add puts the item; outside 0..count the add fails.
  virtual std::int32_t insertPosition(const T& item) const = 0;
  // The index of the first equal item, or -1.
  virtual std::int32_t indexOf(const T& item) const = 0;

  bool add(const T& item) override
  {
    std::int32_t position = insertPosition(item);
    if (position < 0 || position > m_count)
      return false;
    // A copy first: the item may live in this very array, which moves.
    T value = item;
    if (m_count == m_capacity && !grow())
      return false;
    for (std::int32_t i = m_count; i > position; --i)
      m_items[i] = std::move(m_items[i - 1]);
    m_items[position] = std::move(value);
    ++m_count;
    return true;
  }
  bool remove(const T& item) override { return removeAt(indexOf(item)); }
  bool removeAt(std::int32_t index) override
  {
    if (index < 0 || index >= m_count)
      return false;
    for (std::int32_t i = index; i + 1 < m_count; ++i)
      m_items[i] = std::move(m_items[i + 1]);
    m_items[m_count - 1] = this->m_emptyItem;
    --m_count;
    return true;
  }
  void removeAll() override
  {
    for (std::int32_t i = 0; i < m_count; ++i)
      m_items[i] = this->m_emptyItem;
    m_count = 0;
  }
  T& at(std::int32_t index) override
  {
    return index >= 0 && index < m_count ? m_items[index] : this->m_emptyItem;
  }
  T& lookup(const T& item) override { return at(indexOf(item)); }
  bool contains(const T& item) override { return indexOf(item) >= 0; }
  std::int32_t countOf(const T& item) override
  {
    return static_cast<std::int32_t>(std::count(m_items.get(), m_items.get() + m_count, item));
  }
  std::unique_ptr<TIterator<T>> newIterator() override;

  // 0 removes every item and frees the block; a smaller capacity drops the
  // items beyond it. False only for a negative capacity.
  bool setCapacity(std::int32_t capacity)
  {
    if (capacity < 0)
      return false;
    if (capacity == 0) {
      m_items.reset();
      m_count = m_capacity = 0;
      return true;
    }
    auto block = std::make_unique<T[]>(capacity);
    m_count = std::min(m_count, capacity);
    for (std::int32_t i = 0; i < m_count; ++i)
      block[i] = std::move(m_items[i]);
    m_items = std::move(block);
    m_capacity = capacity;
    return true;
  }
  std::int32_t delta() const { return m_delta; }
  void setDelta(std::int32_t delta) { m_delta = delta; }

  static constexpr std::int32_t kDefaultDelta = 10;
  static constexpr std::int32_t kDoubling = -1;

protected:
  const T& item(std::int32_t index) const { return m_items[index]; }

private:
  bool grow()
  {
    if (m_delta > 0)
      return setCapacity(m_capacity + m_delta);
    if (m_delta == kDoubling)
      return setCapacity(m_capacity > 0 ? m_capacity * 2 : 10);
    return false;
  }

  // Takes the other's delta and capacity, then adds its items in order
  // (an ordered array thus stays ordered).
  void assignFrom(const TArrayBase& other)
  {
    if (&other == this)
      return;
    m_items.reset();
    m_delta = other.m_delta;
    m_count = 0;
    m_capacity = other.m_capacity;
    if (m_capacity > 0)
      m_items = std::make_unique<T[]>(m_capacity);
    for (std::int32_t i = 0; i < other.m_count; ++i)
      add(other.m_items[i]);
  }

  std::int32_t m_capacity = 0;
  std::int32_t m_delta;
  std::int32_t m_count = 0;
  std::unique_ptr<T[]> m_items;
};

template <class T> class TArrayIterator : public TIterator<T>
{
public:
  explicit TArrayIterator(TArrayBase<T>& array) : m_array(array) {}

  bool done() const override { return m_position < 0 || m_position >= m_array.count(); }
  T& next() override { return step(+1); }
  T& previous() override { return step(-1); }
  T& current() override { return m_array.at(m_position); }
  void first() override { m_position = 0; }
  void last() override { m_position = m_array.count() - 1; }

private:
  T& step(std::int32_t direction)
  {
    if (done())
      return m_array.at(-1);
    T& item = m_array.at(m_position);
    m_position += direction;
    return item;
  }

  TArrayBase<T>& m_array;
  std::int32_t m_position = 0;
};

template <class T> std::unique_ptr<TIterator<T>> TArrayBase<T>::newIterator()
{
  return std::make_unique<TArrayIterator<T>>(*this);
}
