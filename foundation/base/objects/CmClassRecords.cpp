/*
 * Gathers the class records of the object classes in one fixed table, so that a caller can go
 * through them without naming each class.
 */
#include "foundation/base/objects/CmClassRecords.h"

#include "foundation/base/objects/CmAssociation.h"
#include "foundation/base/objects/CmBTreeDictionary.h"
#include "foundation/base/objects/CmBuffer.h"
#include "foundation/base/objects/CmDate.h"
#include "foundation/base/objects/CmHashTable.h"
#include "foundation/base/objects/CmOrderedArray.h"
#include "foundation/base/objects/CmQueue.h"
#include "foundation/base/objects/CmRegularExpression.h"
#include "foundation/base/objects/CmStack.h"
#include "foundation/base/objects/CmString.h"
#include "foundation/base/objects/CmTime.h"

std::span<const MetaClass* const> cmClassRecords()
{
  // Only addresses are stored, so the table does not depend on the records being constructed
  // already. Being static, it outlives the call, and the returned span stays valid. A new class
  // has to be entered here by hand.
  static const MetaClass* const records[] = {
      &CmObject::metaClassRecord,      &CmContainer::metaClassRecord,
      &CmArray::metaClassRecord,       &CmOrderedArray::metaClassRecord,
      &CmLinkedList::metaClassRecord,  &CmQueue::metaClassRecord,
      &CmStack::metaClassRecord,       &CmHashTable::metaClassRecord,
      &CmBTree::metaClassRecord,       &CmBTreeDictionary::metaClassRecord,
      &CmAssociation::metaClassRecord, &CmBuffer::metaClassRecord,
      &CmString::metaClassRecord,      &CmRegularExpression::metaClassRecord,
      &CmDate::metaClassRecord,        &CmTime::metaClassRecord,
  };
  return records;
}
