/*
 * Defines CmStack's class record, which creates empty stacks and names CmLinkedList as parent.
 */
#include "base/cm/CmStack.h"

MetaClass CmStack::metaClassRecord(
    "CmStack", [] { return static_cast<FObject*>(new CmStack); }, nullptr, &CmLinkedList::metaClassRecord);
