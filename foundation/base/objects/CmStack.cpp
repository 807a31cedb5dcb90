/*
 * Defines the class record, whose factory makes an empty stack.
 */
#include "foundation/base/objects/CmStack.h"

MetaClass CmStack::metaClassRecord(
    "CmStack", [] { return static_cast<FObject*>(new CmStack); }, nullptr, &CmLinkedList::metaClassRecord);
