#pragma once

#include "foundation/base/objects/CmLinkedList.h"

// First in, first out.
class CmQueue : public CmLinkedList
{
  CM_CLASS(CmQueue, CmLinkedList)

public:
  CmQueue() = default;
  CmQueue(const CmQueue& other) : CmLinkedList() { copyFrom(const_cast<CmQueue&>(other)); }

  CmObject* clone() const override { return new CmQueue(*this); }

  bool put(CmObject* item) { return append(item); }
  // The oldest item with the queue's reference, or null.
  CmObject* get() { return removeFirst(); }
  CmObject* peek() const { return head() ? head()->item : nullptr; }
};
