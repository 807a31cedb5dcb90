#pragma once

#include "foundation/core/TObject.h"

#include <functional>
#include <vector>

// An ordered list of entries, owning them (deleting an entry when it is
// removed and when the list goes) or not. An entry factory lets RestoreState
// make the entries it reads.
//
// Stored form (inside the section (tag, index) that the caller names): the
// 32-bit count "Cnt", then entry k written by the entry itself under
// ("E", k). Reading stops at the first entry whose section is missing.
class TDoubleList
{
public:
  using TFactory = std::function<TListElement*(void* context)>;

  explicit TDoubleList(bool owning = true, TFactory factory = TFactory())
      : m_owning(owning), m_factory(std::move(factory))
  {
  }
  virtual ~TDoubleList() { DeleteAll(); }
  TDoubleList(const TDoubleList&) = delete;
  TDoubleList& operator=(const TDoubleList&) = delete;

  bool IsOwning() const { return m_owning; }
  void SetFactory(TFactory factory) { m_factory = std::move(factory); }

  int Count() const { return int(m_entries.size()); }
  bool IsEmpty() const { return m_entries.empty(); }
  TListElement* At(int i) const { return m_entries.at(size_t(i)); }
  TListElement* First() const { return m_entries.empty() ? nullptr : m_entries.front(); }
  TListElement* Last() const { return m_entries.empty() ? nullptr : m_entries.back(); }
  int IndexOf(const TListElement* entry) const;

  void Append(TListElement* entry) { m_entries.push_back(entry); }
  void Prepend(TListElement* entry) { m_entries.insert(m_entries.begin(), entry); }
  void Insert(int i, TListElement* entry) { m_entries.insert(m_entries.begin() + i, entry); }
  // Takes the entry out without deleting it; false when it is not there.
  bool Remove(TListElement* entry);
  // Takes the entry out and deletes it when the list owns it.
  bool Delete(TListElement* entry);
  // Takes out (and deletes when owning) every entry equal to like (IsEqual);
  // answers how many.
  int DeleteEqual(const TListElement& like);
  void DeleteAll();

  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const;
  // Replaces the entries by those read; false (and the list unchanged) when
  // the section is missing or the list has no factory.
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index);

  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

private:
  bool m_owning;
  TFactory m_factory;
  std::vector<TListElement*> m_entries;
};

// A TDoubleList of one entry class.
template <typename T> class TFlexList : public TDoubleList
{
public:
  using TTypedFactory = std::function<T*(void* context)>;

  explicit TFlexList(bool owning = true, TTypedFactory factory = TTypedFactory())
      : TDoubleList(owning,
                    factory ? TFactory([factory](void* context) -> TListElement* { return factory(context); })
                            : TFactory())
  {
  }

  T* At(int i) const { return static_cast<T*>(TDoubleList::At(i)); }
  T* First() const { return static_cast<T*>(TDoubleList::First()); }
  T* Last() const { return static_cast<T*>(TDoubleList::Last()); }
  void Append(T* entry) { TDoubleList::Append(entry); }
  void Prepend(T* entry) { TDoubleList::Prepend(entry); }
  void Insert(int i, T* entry) { TDoubleList::Insert(i, entry); }

  // Iterates the entries as T, in order.
  class TIterator
  {
  public:
    using TBase = std::vector<TListElement*>::const_iterator;
    explicit TIterator(TBase at) : m_at(at) {}
    T* operator*() const { return static_cast<T*>(*m_at); }
    TIterator& operator++()
    {
      ++m_at;
      return *this;
    }
    bool operator!=(const TIterator& other) const { return m_at != other.m_at; }

  private:
    TBase m_at;
  };
  TIterator begin() const { return TIterator(TDoubleList::begin()); }
  TIterator end() const { return TIterator(TDoubleList::end()); }

  // Visits the entries in order.
  template <typename F> void ForEach(F&& f) const
  {
    for (T* entry : *this)
      f(entry);
  }
};
