#pragma once

#include "foundation/base/ZoduIterable.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The newer layer's collections: standard containers seen as Zodu iterables.
// Lists keep insertion order; maps and sets iterate in ascending key order.
namespace Structures {

template <class Iterator, class T> class STLIterator : public Zodu::ITIterator<T>
{
public:
  STLIterator(Iterator current, Iterator end) : m_current(current), m_end(end) {}
  bool hasNext() const override { return m_current != m_end; }
  const T& next() override { return *m_current++; }

private:
  Iterator m_current;
  Iterator m_end;
};

template <class Container, class T = typename Container::value_type>
class STLBridge : public Zodu::ITIterable<T>
{
public:
  std::unique_ptr<Zodu::ITIterator<T>> newIterator() const override
  {
    return std::make_unique<STLIterator<typename Container::const_iterator, T>>(m_items.begin(),
                                                                                m_items.end());
  }
  std::int64_t count() const override { return static_cast<std::int64_t>(m_items.size()); }
  bool isEmpty() const { return m_items.empty(); }
  void removeAll() { m_items.clear(); }

  const Container& items() const { return m_items; }
  Container& items() { return m_items; }

protected:
  Container m_items;
};

template <class Container, class Equal> class STLForwardListBridge : public STLBridge<Container>
{
public:
  using T = typename Container::value_type;

  void add(const T& item) { this->m_items.push_back(item); }
  bool contains(const T& item) const { return find(item) != this->m_items.end(); }

protected:
  typename Container::const_iterator find(const T& item) const
  {
    return std::find_if(this->m_items.begin(), this->m_items.end(),
                        [&](const T& candidate) { return Equal()(candidate, item); });
  }
};

template <class Container, class Equal> class STLListBridge : public STLForwardListBridge<Container, Equal>
{
public:
  using T = typename Container::value_type;

  void prepend(const T& item) { this->m_items.insert(this->m_items.begin(), item); }
  // Removes the first equal item.
  bool remove(const T& item)
  {
    auto found = this->find(item);
    if (found == this->m_items.end())
      return false;
    this->m_items.erase(found);
    return true;
  }
};

template <class Container, class Equal>
class STLRandomAccessListBridge : public STLListBridge<Container, Equal>
{
public:
  using T = typename Container::value_type;

  const T& at(std::int64_t index) const { return this->m_items.at(static_cast<std::size_t>(index)); }
  // The index of the first equal item, or -1.
  std::int64_t indexOf(const T& item) const
  {
    auto found = this->find(item);
    return found == this->m_items.end() ? -1 : std::distance(this->m_items.begin(), found);
  }
};

template <class T, class Equal = Zodu::IsEqual<T>>
class ArrayList : public STLRandomAccessListBridge<std::vector<T>, Equal>
{
};

template <class T, class Equal = Zodu::IsEqual<T>>
class LinkedList : public STLListBridge<std::list<T>, Equal>
{
};

template <class Map> class STLMapBridge : public STLBridge<Map>
{
public:
  using Key = typename Map::key_type;
  using Value = typename Map::mapped_type;

  // Sets the value of the key, replacing an older one.
  void put(const Key& key, const Value& value) { this->m_items.insert_or_assign(key, value); }
  // The value of the key, or null.
  const Value* get(const Key& key) const
  {
    auto found = this->m_items.find(key);
    return found == this->m_items.end() ? nullptr : &found->second;
  }
  bool containsKey(const Key& key) const { return this->m_items.count(key) != 0; }
  bool remove(const Key& key) { return this->m_items.erase(key) != 0; }
};

template <class K, class V, class Less = Zodu::IsLess<K>>
class TreeMap : public STLMapBridge<std::map<K, V, Less>>
{
};

template <class Set> class STLSetBridge : public STLBridge<Set>
{
public:
  using T = typename Set::value_type;

  // False when an equal item is there already.
  bool add(const T& item) { return this->m_items.insert(item).second; }
  bool contains(const T& item) const { return this->m_items.count(item) != 0; }
  bool remove(const T& item) { return this->m_items.erase(item) != 0; }
};

template <class T, class Less = Zodu::IsLess<T>> class TreeSet : public STLSetBridge<std::set<T, Less>>
{
};

} // namespace Structures
