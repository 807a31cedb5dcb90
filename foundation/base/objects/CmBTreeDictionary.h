#pragma once

#include "foundation/base/objects/CmAssociation.h"
#include "foundation/base/objects/CmBTree.h"

// A B-tree of CmAssociations mapping keys to values, at most one association
// per key (keys compared by compare). Not owning and owning dictionaries take
// over the association handed to add; shared ones add their own reference.
// The mode applies to keys and values as well: owning takes them over,
// shared adds a reference to each, not owning leaves them alone.
class CmBTreeDictionary : public CmBTree
{
  CM_CLASS(CmBTreeDictionary, CmBTree)

public:
  explicit CmBTreeDictionary(std::int32_t order = kMinimumOrder) : CmBTree(order) {}
  CmBTreeDictionary(const CmBTreeDictionary& other);
  ~CmBTreeDictionary() override;

  CmObject* clone() const override { return new CmBTreeDictionary(*this); }

  // Only an association whose key is not yet held.
  bool add(CmObject* item) override;
  bool addPair(CmObject* key, CmObject* value);
  CmAssociation* findAssociation(const CmObject* key);
  CmObject* lookup(const CmObject* key);
  // The key object held for that key.
  CmObject* find(const CmObject* key) override;
  bool contains(const CmObject* key) override { return findAssociation(key) != nullptr; }
  std::int32_t occurrences(const CmObject* key) override;
  bool remove(CmObject* key) override;
  void removeAll() override;
  // Owning copies clone the pairs; others hold the same keys and values.
  void copyFrom(CmContainer& other) override;
  // The container form. Associations read keep their own references of
  // their keys and values (the archive may share them with other places);
  // the dictionary takes one more of each, which it gives back as any
  // dictionary read does.
  bool readArchive(FArchive& archive) override;

private:
  bool hasKey(const CmAssociation* association);
};
