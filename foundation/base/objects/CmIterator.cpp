/*
 * Builds an iterator's longer moves from its own single steps; forward and backward stay put when
 * asked for 0 or fewer.
 */
#include "foundation/base/objects/CmIterator.h"

bool CmIterator::seek(const CmObject* item)
{
  first();
  while (!done() && current() != item)
    next();
  return true;
}

CmObject* CmIterator::forward(std::int32_t steps)
{
  for (std::int32_t i = 0; i < steps; ++i)
    next();
  return current();
}

CmObject* CmIterator::backward(std::int32_t steps)
{
  for (std::int32_t i = 0; i < steps; ++i)
    previous();
  return current();
}
