/*
 * Lists the class records of the container family in one static table and hands it out as a span.
 * A class added to the family appears here only when its record is entered by hand.
 */
#include "base/cm/CmClassRecords.h"

#include "base/cm/CmAssociation.h"
#include "base/cm/CmBTreeDictionary.h"
#include "base/cm/CmBuffer.h"
#include "base/cm/CmDate.h"
#include "base/cm/CmHashTable.h"
#include "base/cm/CmOrderedArray.h"
#include "base/cm/CmQueue.h"
#include "base/cm/CmRegularExpression.h"
#include "base/cm/CmStack.h"
#include "base/cm/CmString.h"
#include "base/cm/CmTime.h"

std::span<const MetaClass* const> cmClassRecords()
{
  // Only addresses are stored, so the table itself is valid even before the records are
  // constructed; reading through them during static initialisation is another matter. Being
  // static, it outlives each span returned.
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
