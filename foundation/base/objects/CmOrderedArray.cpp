/*
 * Keeps items sorted at insertion so that lookups can halve the range. Adding first makes room,
 * then finds the position behind all equal items, then lets the slot array shift and retain.
 * Lookup and removal both start from search, and removal then uses isEqual to pick among items
 * that merely compare equal. An item's compare result must not change while it is in the array, or
 * the halving goes astray.
 */
#include "foundation/base/objects/CmOrderedArray.h"

MetaClass CmOrderedArray::metaClassRecord(
    "CmOrderedArray", [] { return static_cast<FObject*>(new CmOrderedArray(0, CmArray::kDefaultDelta)); },
    nullptr, &CmContainer::metaClassRecord);

CmOrderedArray::CmOrderedArray(std::int32_t initialSize, std::int32_t delta) : CmSlotArray(initialSize, delta)
{
}

CmOrderedArray::CmOrderedArray(const CmOrderedArray& other) : CmSlotArray(other)
{
  // The base copy constructor only allocates slots, so the items are brought over here.
  copyFrom(const_cast<CmOrderedArray&>(other));
}

bool CmOrderedArray::add(CmObject* item)
{
  // Room must be made before insertPosition, which answers -1 for a full array.
  if (!item || !reserveOne())
    return false;
  std::int32_t position = insertPosition(item);
  if (position < 0)
    return false;
  insert(position, item);
  return true;
}

std::int32_t CmOrderedArray::insertPosition(const CmObject* item) const
{
  std::int32_t items = count();
  if (!item || items == size())
    return -1;
  if (items == 0 || item->compare(itemAt(0)) < 0)
    return 0;
  if (item->compare(itemAt(items - 1)) >= 0)
    return items;
  std::int32_t high = items - 1;
  std::int32_t low = 0;
  std::int32_t middle = high / 2;
  while (high >= low) {
    std::int32_t order = itemAt(middle)->compare(item);
    if (order == 0)
      break;
    if (order > 0)
      high = middle - 1;
    else
      low = middle + 1;
    middle = (low + high) / 2;
  }
  if (middle < 0)
    middle = 0;
  // The halving may stop anywhere in an equal run or just below the gap, so this walks on to the
  // first greater item. Adding 3 to 1, 3, 3, 5 stops at index 1 and walks to 3.
  while (middle < items && item->compare(itemAt(middle)) >= 0)
    ++middle;
  return middle;
}

std::int32_t CmOrderedArray::search(const CmObject* object) const
{
  std::int32_t items = count();
  if (!object || items == 0)
    return -1;
  // One or two items are tested with isEqual, not compare, so here an item that only compares
  // equal is not found.
  if (items <= 2) {
    for (std::int32_t i = 0; i < items; ++i)
      if (itemAt(i)->isEqual(object))
        return i;
    return -1;
  }
  std::int32_t low = 0;
  std::int32_t high = items - 1;
  while (high >= low) {
    std::int32_t middle = (low + high) / 2;
    std::int32_t order = itemAt(middle)->compare(object);
    if (order == 0) {
      // Steps back to the start of the equal run, because remove scans forward only from this
      // index.
      while (middle > 0 && itemAt(middle - 1)->compare(object) == 0)
        --middle;
      return middle;
    }
    if (order > 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return -1;
}

bool CmOrderedArray::remove(CmObject* object)
{
  std::int32_t index = search(object);
  if (index < 0)
    return false;
  for (; index < count(); ++index)
    if (itemAt(index)->isEqual(object))
      return removeAt(index);
  return false;
}

std::unique_ptr<CmIterator> CmOrderedArray::newIterator()
{
  return std::make_unique<CmOrderedArrayIterator>(*this);
}
