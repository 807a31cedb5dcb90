#pragma once

#include "foundation/base/TLinkedList.h"

#include <cstdint>
#include <memory>
#include <type_traits>

// A key with its value; associations are equal when their keys are.
template <class K, class V> struct TAssociation
{
  K key{};
  V value{};

  bool operator==(const TAssociation& other) const { return key == other.key; }
};

// Integer keys hash to their value modulo the number of buckets.
template <class K> std::int32_t HashUnsigned(const K& key, std::int32_t buckets)
{
  return static_cast<std::int32_t>(static_cast<std::uint64_t>(key) % static_cast<std::uint64_t>(buckets));
}

// A hash table of associations in a fixed number of buckets; each bucket
// keeps its associations in the order added. A second association with a
// key already present is stored after the first and found only once the
// first is removed.
template <class K, class V> class THashTable : public TContainer<TAssociation<K, V>>
{
public:
  using Association = TAssociation<K, V>;
  using Bucket = TLinkedList<Association>;
  using HashFunction = std::int32_t (*)(const K& key, std::int32_t buckets);

  static constexpr std::int32_t kDefaultBuckets = 10;

  explicit THashTable(HashFunction hash = defaultHash(), std::int32_t buckets = kDefaultBuckets)
      : m_hash(hash), m_bucketCount(buckets > 0 ? buckets : 1),
        m_buckets(std::make_unique<Bucket[]>(m_bucketCount))
  {
  }
  THashTable(const THashTable&) = delete;
  THashTable& operator=(const THashTable&) = delete;

  using TContainer<Association>::remove;

  std::unique_ptr<TContainer<Association>> newInstance() const override
  {
    return std::make_unique<THashTable>(m_hash, kDefaultBuckets);
  }
  std::int32_t count() const override { return m_count; }
  std::int32_t size() const override { return m_bucketCount; }

  bool add(const Association& association) override
  {
    Bucket* bucket = bucketOf(association.key);
    if (!bucket)
      return false;
    bucket->add(association);
    ++m_count;
    return true;
  }
  bool remove(const Association& association) override
  {
    Bucket* bucket = bucketOf(association.key);
    if (!bucket || !bucket->remove(association))
      return false;
    --m_count;
    return true;
  }
  // The index counts through the buckets in iteration order.
  bool removeAt(std::int32_t index) override
  {
    if (index < 0 || index >= m_count)
      return false;
    for (std::int32_t b = 0; b < m_bucketCount; ++b) {
      if (index < m_buckets[b].count()) {
        m_buckets[b].removeAt(index);
        --m_count;
        return true;
      }
      index -= m_buckets[b].count();
    }
    return false;
  }
  void removeAll() override
  {
    for (std::int32_t b = 0; b < m_bucketCount; ++b)
      m_buckets[b].removeAll();
    m_count = 0;
  }
  Association& lookup(const Association& association) override
  {
    Bucket* bucket = bucketOf(association.key);
    if (!bucket)
      return this->m_emptyItem;
    std::int32_t index = bucket->indexOf(association);
    return index >= 0 ? bucket->at(index) : this->m_emptyItem;
  }
  bool contains(const Association& association) override
  {
    return &lookup(association) != &this->m_emptyItem;
  }
  std::unique_ptr<TIterator<Association>> newIterator() override;

  // The value of the first association of the key, or null.
  V* find(const K& key)
  {
    Association& found = lookup(Association{key, V{}});
    return &found != &this->m_emptyItem ? &found.value : nullptr;
  }

  Bucket& bucket(std::int32_t index) const { return m_buckets[index]; }

private:
  static HashFunction defaultHash()
  {
    if constexpr (std::is_integral_v<K> || std::is_enum_v<K>)
      return &HashUnsigned<K>;
    else
      return nullptr;
  }

  // Null without a hash function or when it answers outside the buckets.
  Bucket* bucketOf(const K& key) const
  {
    if (!m_hash)
      return nullptr;
    std::int32_t index = m_hash(key, m_bucketCount);
    return index >= 0 && index < m_bucketCount ? &m_buckets[index] : nullptr;
  }

  HashFunction m_hash;
  std::int32_t m_bucketCount;
  std::int32_t m_count = 0;
  std::unique_ptr<Bucket[]> m_buckets;
};

// Runs through the buckets in index order, each from first to last.
template <class K, class V> class THashTableIterator : public TIterator<TAssociation<K, V>>
{
public:
  using Association = TAssociation<K, V>;
  using Node = TLinkedListNode<Association>;

  explicit THashTableIterator(THashTable<K, V>& table) : m_table(table) { first(); }

  bool done() const override { return m_node == nullptr; }
  Association& next() override
  {
    if (!m_node)
      return m_table.at(-1);
    Association& item = m_node->item;
    m_node = m_node->next;
    while (!m_node && ++m_bucket < m_table.size())
      m_node = m_table.bucket(m_bucket).firstNode();
    return item;
  }
  Association& previous() override
  {
    if (!m_node)
      return m_table.at(-1);
    Association& item = m_node->item;
    Node* before = nullptr;
    for (Node* node = m_table.bucket(m_bucket).firstNode(); node != m_node; node = node->next)
      before = node;
    m_node = before;
    while (!m_node && --m_bucket >= 0)
      m_node = m_table.bucket(m_bucket).lastNode();
    return item;
  }
  Association& current() override { return m_node ? m_node->item : m_table.at(-1); }
  void first() override
  {
    m_node = nullptr;
    for (m_bucket = 0; m_bucket < m_table.size() && !m_node; ++m_bucket)
      m_node = m_table.bucket(m_bucket).firstNode();
    if (m_node)
      --m_bucket;
  }
  void last() override
  {
    m_node = nullptr;
    for (m_bucket = m_table.size() - 1; m_bucket >= 0 && !m_node; --m_bucket)
      m_node = m_table.bucket(m_bucket).lastNode();
    if (m_node)
      ++m_bucket;
  }

private:
  THashTable<K, V>& m_table;
  std::int32_t m_bucket = 0;
  Node* m_node = nullptr;
};

template <class K, class V> std::unique_ptr<TIterator<TAssociation<K, V>>> THashTable<K, V>::newIterator()
{
  return std::make_unique<THashTableIterator<K, V>>(*this);
}

// A dictionary from keys to values; a hash table of associations.
template <class K, class V> class THashDictionary : public THashTable<K, V>
{
public:
  using THashTable<K, V>::THashTable;
};
