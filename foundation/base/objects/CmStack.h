#pragma once

#include "foundation/base/objects/CmLinkedList.h"

// Last in, first out.
class CmStack : public CmLinkedList
{
  CM_CLASS(CmStack, CmLinkedList)

public:
  CmStack() = default;
  CmStack(const CmStack& other) : CmLinkedList() { copyFrom(const_cast<CmStack&>(other)); }

  CmObject* clone() const override { return new CmStack(*this); }

  bool push(CmObject* item) { return prepend(item); }
  // The newest item with the stack's reference, or null.
  CmObject* pop() { return removeFirst(); }
  CmObject* top() const { return head() ? head()->item : nullptr; }
};
