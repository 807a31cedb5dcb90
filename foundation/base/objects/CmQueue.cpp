/*
 * Defines the class record, whose factory makes an empty queue.
 */
#include "foundation/base/objects/CmQueue.h"

MetaClass CmQueue::metaClassRecord(
    "CmQueue", [] { return static_cast<FObject*>(new CmQueue); }, nullptr, &CmLinkedList::metaClassRecord);
