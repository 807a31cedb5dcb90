#pragma once

#include <cstdint>
#include <memory>

template <class T> class TContainer;

// Walks the items of one container. Moving past either end leaves the
// iterator done; every operation then answers the container's empty item.
// Adding or removing items while an iterator is in use leaves it undefined.
template <class T> class TIterator
{
public:
  virtual ~TIterator() = default;
  virtual bool done() const = 0;
  // Answer the current item, then move to the following (preceding) one.
  virtual T& next() = 0;
  virtual T& previous() = 0;
  virtual T& current() = 0;
  virtual void first() = 0;
  virtual void last() = 0;
};

// The polymorphic base of the library's containers. Items are stored by
// value; a container of IPtr holds one reference per item. Every container
// keeps a value-initialised empty item, answered by reference for an item
// that does not exist; nobody may change it.
template <class T> class TContainer
{
public:
  virtual ~TContainer() = default;
  // A new empty container of the same kind.
  virtual std::unique_ptr<TContainer> newInstance() const = 0;
  virtual std::int32_t count() const = 0;
  virtual bool isEmpty() const { return count() == 0; }
  // Arrays: allocated capacity; lists: count; hash tables: number of buckets.
  virtual std::int32_t size() const = 0;
  virtual bool add(const T& item) = 0;
  // Removes the first equal item.
  virtual bool remove(const T& item) = 0;
  // Removes the item equal to the iterator's current one.
  virtual bool remove(TIterator<T>& iterator)
  {
    T item = iterator.current();
    return remove(item);
  }
  virtual bool removeAt(std::int32_t index) = 0;
  virtual void removeAll() = 0;
  virtual T& at(std::int32_t index)
  {
    if (index < 0)
      return m_emptyItem;
    auto iterator = newIterator();
    for (std::int32_t i = 0; !iterator->done(); ++i) {
      T& item = iterator->next();
      if (i == index)
        return item;
    }
    return m_emptyItem;
  }
  // The first equal item, or the empty item.
  virtual T& lookup(const T& item)
  {
    for (auto iterator = newIterator(); !iterator->done();) {
      T& candidate = iterator->next();
      if (candidate == item)
        return candidate;
    }
    return m_emptyItem;
  }
  virtual bool contains(const T& item) { return &lookup(item) != &m_emptyItem; }
  virtual std::int32_t countOf(const T& item)
  {
    std::int32_t equal = 0;
    for (auto iterator = newIterator(); !iterator->done();)
      if (iterator->next() == item)
        ++equal;
    return equal;
  }
  // A new iterator on the first item.
  virtual std::unique_ptr<TIterator<T>> newIterator() = 0;

  const T& emptyItem() const { return m_emptyItem; }

protected:
  TContainer() = default;
  TContainer(const TContainer&) {}
  TContainer& operator=(const TContainer&) { return *this; }

  T m_emptyItem{};
};
