#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// An element that a TFlexHashMap can hold: its hashed value picks the bucket
// and Compare (0 for the same key) tells equal elements apart within it.
class THashableElement : public TListElement
{
public:
  virtual unsigned GetHashedValue() const = 0;
};

// A hash map of elements that carry their own key. The map owns its elements
// and deletes them. It writes itself as one section: "Siz" (the count), then
// every element inside its own section "E" with its index; reading makes each
// element with the entry factory and lets it read itself (of two equal ones
// the later is kept).
template <class T> class TFlexHashMap
{
public:
  using TFactory = std::function<T*()>;

  explicit TFlexHashMap(TFactory factory = {}) : m_factory(std::move(factory)) {}
  TFlexHashMap(const TFlexHashMap&) = delete;
  TFlexHashMap& operator=(const TFlexHashMap&) = delete;

  int Count() const { return int(m_order.size()); }
  void Clear()
  {
    m_buckets.clear();
    m_order.clear();
  }

  // The element equal to the probe, or null.
  T* FindEqual(const T& probe) const
  {
    auto bucket = m_buckets.find(probe.GetHashedValue());
    if (bucket == m_buckets.end())
      return nullptr;
    for (T* element : bucket->second)
      if (element->Compare(probe) == 0)
        return element;
    return nullptr;
  }
  // The element equal to the probe; a copy of the probe is added when there
  // is none. The map keeps owning the answer.
  T* FindEqualOrCreate(const T& probe)
  {
    if (T* found = FindEqual(probe))
      return found;
    return Add(std::unique_ptr<T>(static_cast<T*>(probe.Clone())));
  }
  // Adds the element, replacing an equal one.
  T* Add(std::unique_ptr<T> element)
  {
    if (!element)
      return nullptr;
    Remove(*element);
    T* raw = element.get();
    m_buckets[raw->GetHashedValue()].push_back(raw);
    m_order.push_back(std::move(element));
    return raw;
  }
  void Remove(const T& probe)
  {
    T* found = FindEqual(probe);
    if (!found)
      return;
    auto& bucket = m_buckets[found->GetHashedValue()];
    std::erase(bucket, found);
    std::erase_if(m_order, [found](const std::unique_ptr<T>& e) { return e.get() == found; });
  }
  // Every element, in the order they were added.
  template <class F> void ForEach(F&& visit) const
  {
    for (const auto& element : m_order)
      visit(*element);
  }

  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const
  {
    TTaggedSectionScope section(stream, tag, index);
    stream.SetValue(int(m_order.size()), "Siz");
    for (int i = 0; i < int(m_order.size()); ++i)
      m_order[size_t(i)]->WriteState(stream, context, "E", i);
  }
  // Replaces the elements by those of the section; false (and nothing
  // changed) when the section is missing or the map has no entry factory.
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index)
  {
    TTaggedSectionScope section(stream, tag, index);
    if (!section.Exists() || !m_factory)
      return false;
    Clear();
    const int count = stream.GetValue(0, "Siz");
    for (int i = 0; i < count && stream.ExistKey("E", i); ++i) {
      std::unique_ptr<T> element(m_factory());
      if (element && element->RestoreState(stream, context, "E", i))
        Add(std::move(element));
    }
    return true;
  }

private:
  TFactory m_factory;
  std::unordered_map<unsigned, std::vector<T*>> m_buckets;
  std::vector<std::unique_ptr<T>> m_order;
};
