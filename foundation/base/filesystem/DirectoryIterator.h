#pragma once

#include "foundation/base/filesystem/FileTypes.h"
#include "foundation/base/filesystem/Result.h"

#include <memory>

namespace FS {

// A walker over directory entries. The end of a walk is a successful
// current entry with an empty path and type none; a failed walk holds its
// error in current().
class IIteratorImpl
{
public:
  virtual ~IIteratorImpl() = default;
  // Moves to the next entry; the first call moves to the first one.
  virtual void advance() = 0;
  // Valid until the next advance().
  virtual const Result<DirectoryEntry>& current() const = 0;
};

// An input iterator over a walk. Copies share one walker; a default-made
// iterator is the end. A walk that failed ends with the error in status().
class DirectoryIterator
{
public:
  DirectoryIterator() = default;
  // Starts a walk of the folder and moves to its first entry.
  DirectoryIterator(const Zodu::Path& path, IterationOption options);
  explicit DirectoryIterator(std::shared_ptr<IIteratorImpl> impl);

  DirectoryIterator& operator++();
  // Only valid when not at the end.
  const DirectoryEntry& operator*() const { return m_impl->current().value(); }
  const DirectoryEntry* operator->() const { return &m_impl->current().value(); }
  bool operator!=(const DirectoryIterator& other) const;
  bool operator==(const DirectoryIterator& other) const { return !(*this != other); }

  bool atEnd() const { return !m_impl; }
  Result<void> status() const { return m_status; }

private:
  void step();

  std::shared_ptr<IIteratorImpl> m_impl;
  Result<void> m_status;
};

} // namespace FS
