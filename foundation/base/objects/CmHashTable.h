#pragma once

#include "foundation/base/objects/CmContainer.h"

#include <vector>

// A table of bucket lists that finds an item through a hash: the hash
// function set by the table's user, or else the items' own hash. Its size
// is the number of buckets; count the number of items.
class CmHashTable : public CmContainer
{
  CM_CLASS(CmHashTable, CmContainer)

public:
  // The bucket of an item; reduced modulo the bucket count when used.
  using HashFunction = std::int32_t (*)(const CmObject* item, std::uint32_t bucketCount);

  struct Node
  {
    Node* next;
    CmObject* item;
  };
  struct Bucket
  {
    std::int32_t count = 0;
    Node* first = nullptr;
    Node* last = nullptr;
  };

  static constexpr std::int32_t kDefaultBuckets = 10;

  explicit CmHashTable(std::int32_t buckets = kDefaultBuckets);
  CmHashTable(const CmHashTable& other);
  ~CmHashTable() override;

  CmObject* clone() const override { return new CmHashTable(*this); }

  std::int32_t count() const override { return m_count; }
  bool isEmpty() const override { return m_count == 0; }
  bool add(CmObject* item) override;
  // Removes the first item in the object's bucket whose isEqual accepts it.
  bool remove(CmObject* object) override;
  bool removeCurrent(CmIterator& iterator) override { return removeIdentical(iterator.current()); }
  bool removeAt(std::int32_t index) override { return removeIdentical(at(index)); }
  void removeAll() override;
  CmObject* find(const CmObject* object) override;
  bool contains(const CmObject* object) override { return find(object) != nullptr; }
  bool containsIdentical(const CmObject* object) override;
  std::int32_t occurrences(const CmObject* object) override;
  std::unique_ptr<CmIterator> newIterator() override;

  void setHashFunction(HashFunction function) { m_hashFunction = function; }
  // Moves every item into `buckets` new buckets (at least 1).
  bool resize(std::int32_t buckets);
  bool autoResize() const { return m_autoResize; }
  // When set, a table holding twice as many items as buckets grows tenfold.
  void setAutoResize(bool on) { m_autoResize = on; }

  std::int32_t bucketCount() const { return static_cast<std::int32_t>(m_buckets.size()); }
  const Bucket* bucket(std::int32_t index) const;

  // The container form; reading takes back exactly what writing stored.
  bool readArchive(FArchive& archive) override;

private:
  std::uint32_t bucketOf(const CmObject* item, std::uint32_t buckets) const;
  void append(Bucket& bucket, CmObject* item);
  // Unlinks the first node of the bucket holding this very item.
  bool unlink(Bucket& bucket, const CmObject* item);
  // Searched bucket by bucket from the first.
  bool removeIdentical(CmObject* item);

  bool m_autoResize = false;
  std::int32_t m_count = 0;
  std::vector<Bucket> m_buckets;
  HashFunction m_hashFunction = nullptr;
};

class CmHashTableIterator : public CmIterator
{
public:
  explicit CmHashTableIterator(CmHashTable& table);

  bool done() const override { return !m_node; }
  CmObject* next() override;
  CmObject* previous() override;
  CmObject* current() const override { return m_node ? m_node->item : nullptr; }
  void first() override;
  void last() override;

private:
  CmHashTable& m_table;
  std::int32_t m_bucket = 0;
  CmHashTable::Node* m_node = nullptr;
};
