/*
 * Spreads items over buckets of singly linked nodes and looks an item up by searching just the
 * bucket its hash names. This works while equal items hash alike and an item's hash stays the same
 * after it is added. Changing the hash function moves nothing; resize is what spreads the items
 * again. On adding and removing, the base's ownership helpers decide whether a reference is taken
 * or given back.
 */
#include "foundation/base/objects/CmHashTable.h"

MetaClass CmHashTable::metaClassRecord(
    "CmHashTable", [] { return static_cast<FObject*>(new CmHashTable(kDefaultBuckets)); }, nullptr,
    &CmContainer::metaClassRecord);

CmHashTable::CmHashTable(std::int32_t buckets)
{
  // Fewer than 1 leaves a table without buckets, which refuses items until resize gives it some.
  // The checks for empty m_buckets elsewhere keep bucketOf from dividing by zero.
  if (buckets >= 1)
    m_buckets.resize(static_cast<std::size_t>(buckets));
  m_size = bucketCount();
}

CmHashTable::CmHashTable(const CmHashTable& other)
    : CmContainer(other), m_autoResize(other.m_autoResize), m_hashFunction(other.m_hashFunction)
{
  m_buckets.resize(other.m_buckets.size());
  m_size = bucketCount();
  // Buckets and hash function must be in place first, as copyFrom puts each item in through add.
  copyFrom(const_cast<CmHashTable&>(other));
}

CmHashTable::~CmHashTable()
{
  removeAll();
}

const CmHashTable::Bucket* CmHashTable::bucket(std::int32_t index) const
{
  return index >= 0 && index < bucketCount() ? &m_buckets[index] : nullptr;
}

std::uint32_t CmHashTable::bucketOf(const CmObject* item, std::uint32_t buckets) const
{
  // A hash that answers beyond the table must not index outside it.
  std::uint32_t index =
      m_hashFunction ? static_cast<std::uint32_t>(m_hashFunction(item, buckets)) : item->hash(buckets);
  return index % buckets;
}

// Leaves m_count to the caller, whereas unlink lowers both counts.
void CmHashTable::append(Bucket& bucket, CmObject* item)
{
  Node* node = new Node{nullptr, item};
  (bucket.last ? bucket.last->next : bucket.first) = node;
  bucket.last = node;
  ++bucket.count;
}

bool CmHashTable::unlink(Bucket& bucket, const CmObject* item)
{
  Node* before = nullptr;
  for (Node* node = bucket.first; node; before = node, node = node->next) {
    if (node->item != item)
      continue;
    (before ? before->next : bucket.first) = node->next;
    if (bucket.last == node)
      bucket.last = before;
    delete node;
    --bucket.count;
    --m_count;
    return true;
  }
  return false;
}

bool CmHashTable::add(CmObject* item)
{
  if (!item || m_buckets.empty())
    return false;
  // Grown before the bucket is chosen, since the choice depends on the number of buckets: with 10
  // of them, the add that finds 20 items first makes 100.
  if (m_autoResize && m_count / bucketCount() >= 2)
    resize(bucketCount() * 10);
  append(m_buckets[bucketOf(item, bucketCount())], item);
  ++m_count;
  retainElement(item);
  return true;
}

bool CmHashTable::resize(std::int32_t buckets)
{
  if (buckets < 1)
    buckets = 1;
  std::vector<Bucket> old(static_cast<std::size_t>(buckets));
  // After the swap m_buckets is the new empty set and old holds the nodes. Each item gets a new
  // node but keeps its reference, so nothing is retained or released here.
  old.swap(m_buckets);
  m_count = 0;
  for (Bucket& bucket : old) {
    for (Node* node = bucket.first; node;) {
      Node* next = node->next;
      append(m_buckets[bucketOf(node->item, static_cast<std::uint32_t>(buckets))], node->item);
      ++m_count;
      delete node;
      node = next;
    }
  }
  m_size = bucketCount();
  return true;
}

bool CmHashTable::remove(CmObject* object)
{
  if (!object || m_buckets.empty())
    return false;
  Bucket& bucket = m_buckets[bucketOf(object, bucketCount())];
  for (Node* node = bucket.first; node; node = node->next) {
    if (!node->item->isEqual(object))
      continue;
    // Kept aside because unlink deletes the node; released last, as that may destroy the item.
    CmObject* item = node->item;
    unlink(bucket, item);
    releaseElement(item);
    return true;
  }
  return false;
}

// Compares pointers and does not use the hash, so it also finds an item whose hash no longer
// matches its bucket.
bool CmHashTable::removeIdentical(CmObject* item)
{
  if (!item)
    return false;
  for (Bucket& bucket : m_buckets) {
    if (unlink(bucket, item)) {
      releaseElement(item);
      return true;
    }
  }
  return false;
}

void CmHashTable::removeAll()
{
  for (Bucket& bucket : m_buckets) {
    for (Node* node = bucket.first; node;) {
      Node* next = node->next;
      releaseElement(node->item);
      delete node;
      node = next;
    }
    bucket = Bucket{};
  }
  m_count = 0;
}

CmObject* CmHashTable::find(const CmObject* object)
{
  if (!object || m_buckets.empty())
    return nullptr;
  for (Node* node = m_buckets[bucketOf(object, bucketCount())].first; node; node = node->next)
    if (node->item->isEqual(object))
      return node->item;
  return nullptr;
}

bool CmHashTable::containsIdentical(const CmObject* object)
{
  if (!object || m_buckets.empty())
    return false;
  for (Node* node = m_buckets[bucketOf(object, bucketCount())].first; node; node = node->next)
    if (node->item == object)
      return true;
  return false;
}

std::int32_t CmHashTable::occurrences(const CmObject* object)
{
  std::int32_t found = 0;
  for (auto iterator = newIterator(); object && !iterator->done();)
    if (iterator->next()->isEqual(object))
      ++found;
  return found;
}

std::unique_ptr<CmIterator> CmHashTable::newIterator()
{
  return std::make_unique<CmHashTableIterator>(*this);
}

bool CmHashTable::readArchive(FArchive& archive)
{
  // Must come before the base reads, because that resets the ownership mode releaseElement goes
  // by.
  removeAll();
  return CmContainer::readArchive(archive);
}

CmHashTableIterator::CmHashTableIterator(CmHashTable& table) : m_table(table)
{
  first();
}

void CmHashTableIterator::first()
{
  m_node = nullptr;
  for (m_bucket = 0; m_bucket < m_table.bucketCount(); ++m_bucket)
    if ((m_node = m_table.bucket(m_bucket)->first))
      return;
}

void CmHashTableIterator::last()
{
  m_node = nullptr;
  for (m_bucket = m_table.bucketCount() - 1; m_bucket >= 0; --m_bucket)
    if ((m_node = m_table.bucket(m_bucket)->last))
      return;
}

CmObject* CmHashTableIterator::next()
{
  if (!m_node)
    return nullptr;
  CmObject* item = m_node->item;
  m_node = m_node->next;
  while (!m_node && ++m_bucket < m_table.bucketCount())
    m_node = m_table.bucket(m_bucket)->first;
  return item;
}

CmObject* CmHashTableIterator::previous()
{
  if (!m_node)
    return nullptr;
  CmObject* item = m_node->item;
  const CmHashTable::Bucket* bucket = m_table.bucket(m_bucket);
  // Nodes have no link back, so the one before is searched from the bucket's start. With A and B
  // in bucket 0, nothing in bucket 1 and C in bucket 2, previous on C answers C and steps to B.
  if (m_node == bucket->first) {
    m_node = nullptr;
    while (!m_node && --m_bucket >= 0)
      m_node = m_table.bucket(m_bucket)->last;
    return item;
  }
  CmHashTable::Node* before = bucket->first;
  while (before->next != m_node)
    before = before->next;
  m_node = before;
  return item;
}
