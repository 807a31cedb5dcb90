#pragma once

#include "foundation/base/ZoduNonCopyable.h"
#include "foundation/base/filesystem/DirectoryIterator.h"

#include <deque>
#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace FS::Detail {

// Walks a folder with the system's directory streams, one open stream per
// folder being walked, the innermost at the back. Links to folders are
// walked into (with followSymlinks) right after the link itself; a relative
// link destination counts from the link's own folder. A folder already being
// walked is not entered again, so a link cycle cannot make the walk endless.
class Iterator : public IIteratorImpl, Zodu::NonCopyable
{
public:
  // An empty path walks nothing.
  Iterator(const Zodu::Path& path, IterationOption options);

  void advance() override;
  const Result<DirectoryEntry>& current() const override { return m_current; }

private:
  struct Folder
  {
    Zodu::Path path;
    std::unique_ptr<DIR, int (*)(DIR*)> stream;
    dev_t device;
    ino_t inode;
    bool descends; // its subfolders are walked too
  };

  struct Pending
  {
    Zodu::Path path;
    bool isLink;
  };

  void open(const Zodu::Path& path, bool descends);
  bool isOpen(dev_t device, ino_t inode) const;
  void followLink(const Zodu::Path& link);

  bool m_recursive;
  bool m_followSymlinks;
  Result<DirectoryEntry> m_current{DirectoryEntry{}};
  std::deque<Folder> m_stack;
  std::optional<Pending> m_pending;
};

} // namespace FS::Detail
