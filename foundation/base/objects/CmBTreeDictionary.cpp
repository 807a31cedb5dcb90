/*
 * Maps keys to values by storing pairs in the tree and searching with a temporary pair that
 * carries only the key. The tree accounts for the pair objects, while the code here accounts for
 * the keys and values inside them, so adding and removing must treat both alike in each ownership
 * mode.
 */
#include "foundation/base/objects/CmBTreeDictionary.h"

MetaClass CmBTreeDictionary::metaClassRecord(
    "CmBTreeDictionary", [] { return static_cast<FObject*>(new CmBTreeDictionary(kMinimumOrder)); }, nullptr,
    &CmBTree::metaClassRecord);

// Starts from an empty tree of the same order, so that the pairs are added once, by the
// dictionary's own copyFrom.
CmBTreeDictionary::CmBTreeDictionary(const CmBTreeDictionary& other) : CmBTree(other.order())
{
  copyFrom(const_cast<CmBTreeDictionary&>(other));
}

CmBTreeDictionary::~CmBTreeDictionary()
{
  // Needed here: in the base destructor the call would reach only the tree's removeAll, which
  // leaves keys and values unreleased.
  removeAll();
}

bool CmBTreeDictionary::hasKey(const CmAssociation* association)
{
  // The base version is named because the override expects a key, not an association.
  return CmBTree::find(association) != nullptr;
}

bool CmBTreeDictionary::add(CmObject* item)
{
  auto* association = FCast<CmAssociation>(item);
  if (!association || !association->key() || hasKey(association))
    return false;
  CmBTree::add(association);
  // Shared mode shares the pair's objects too, as removal gives them back.
  retainElement(association->key());
  retainElement(association->value());
  return true;
}

bool CmBTreeDictionary::addPair(CmObject* key, CmObject* value)
{
  auto* association = new CmAssociation(key, value);
  if (add(association)) {
    if (m_ownership == kShared)
      association->release(); // the tree added its own reference
    return true;
  }
  // Frees only the pair object; key and value stay with the caller.
  association->release();
  return false;
}

CmAssociation* CmBTreeDictionary::findAssociation(const CmObject* key)
{
  if (!key)
    return nullptr;
  CmAssociation probe(const_cast<CmObject*>(key), nullptr);
  return static_cast<CmAssociation*>(CmBTree::find(&probe));
}

CmObject* CmBTreeDictionary::lookup(const CmObject* key)
{
  CmAssociation* association = findAssociation(key);
  // Null can also mean a held key with a null value; contains tells the two apart.
  return association ? association->value() : nullptr;
}

CmObject* CmBTreeDictionary::find(const CmObject* key)
{
  CmAssociation* association = findAssociation(key);
  return association ? association->key() : nullptr;
}

std::int32_t CmBTreeDictionary::occurrences(const CmObject* key)
{
  if (!key)
    return 0;
  CmAssociation probe(const_cast<CmObject*>(key), nullptr);
  return CmBTree::occurrences(&probe);
}

bool CmBTreeDictionary::remove(CmObject* key)
{
  CmAssociation* association = findAssociation(key);
  if (!association)
    return false;
  // Read out first, since the association may be gone after removeIdentical.
  CmObject* heldKey = association->key();
  CmObject* value = association->value();
  removeIdentical(association); // gives the association back in modes 1 and 2
  releaseElement(heldKey);
  releaseElement(value);
  if (m_ownership == kNotOwning)
    association->release();
  return true;
}

void CmBTreeDictionary::removeAll()
{
  for (auto iterator = newIterator(); !iterator->done();) {
    auto* association = static_cast<CmAssociation*>(iterator->next());
    releaseElement(association->key());
    releaseElement(association->value());
  }
  std::int16_t mode = m_ownership;
  // The pair objects belong to the dictionary even when it does not own their contents, so this
  // mode makes the tree release them.
  m_ownership = kOwning;
  CmBTree::removeAll();
  m_ownership = mode;
}

void CmBTreeDictionary::copyFrom(CmContainer& other)
{
  m_ownership = other.ownership();
  for (auto iterator = other.newIterator(); !iterator->done();) {
    auto* association = FCast<CmAssociation>(iterator->next());
    if (!association)
      continue;
    if (m_ownership == kOwning) {
      CmObject* copy = association->clone();
      if (!add(copy)) {
        // A refused clone has no owner, and its association does not release the two halves
        // itself.
        auto* pair = static_cast<CmAssociation*>(copy);
        if (pair->key())
          pair->key()->release();
        if (pair->value())
          pair->value()->release();
        copy->release();
      }
    } else {
      addPair(association->key(), association->value());
    }
  }
}

bool CmBTreeDictionary::readArchive(FArchive& archive)
{
  // Emptied first so that the loop below adds references only to pairs from this read.
  removeAll();
  bool ok = CmBTree::readArchive(archive);
  for (auto iterator = newIterator(); !iterator->done();) {
    auto* association = static_cast<CmAssociation*>(iterator->next());
    for (CmObject* half : {association->key(), association->value()})
      if (half)
        half->addRef();
  }
  return ok;
}
