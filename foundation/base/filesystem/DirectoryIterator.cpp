/*
 * Drives a shared walker one entry at a time. Construction and increment both go through step(),
 * which drops the walker at the end or on an error, so a null walker marks the end.
 */
#include "foundation/base/filesystem/DirectoryIterator.h"

#include "foundation/base/filesystem/Iterator.h"

namespace FS {

DirectoryIterator::DirectoryIterator(const Zodu::Path& path, IterationOption options)
    : DirectoryIterator(std::make_shared<Detail::Iterator>(path, options))
{
}

DirectoryIterator::DirectoryIterator(std::shared_ptr<IIteratorImpl> impl) : m_impl(std::move(impl))
{
  if (m_impl)
    step();
}

DirectoryIterator& DirectoryIterator::operator++()
{
  if (m_impl)
    step();
  return *this;
}

void DirectoryIterator::step()
{
  m_impl->advance();
  const Result<DirectoryEntry>& current = m_impl->current();
  // The error is copied out before the reset, because current refers into the walker.
  if (!current.isOk())
    m_status = current.error();
  else if (current.value().type != FileType::none || !current.value().path.isEmpty())
    return;
  m_impl.reset();
}

bool DirectoryIterator::operator!=(const DirectoryIterator& other) const
{
  if (!m_impl || !other.m_impl)
    return bool(m_impl) != bool(other.m_impl);
  return !(**this == *other);
}

} // namespace FS
