/*
 * Holds one copy together with its owner's key and replaces or deletes both together; an empty
 * holder reports owner 0.
 */
#include "model/document/TWaveWorkingCopy.h"

#include "model/document/TWave.h"

TWaveWorkingCopy::TWaveWorkingCopy() = default;

TWaveWorkingCopy::~TWaveWorkingCopy() = default;

void TWaveWorkingCopy::Set(std::unique_ptr<TWave> copy, int owner)
{
  m_copy = std::move(copy);
  m_owner = m_copy ? owner : 0;
}

void TWaveWorkingCopy::Drop(int owner)
{
  if (owner != 0 && owner != m_owner)
    return;
  m_copy.reset();
  m_owner = 0;
}
