#pragma once

#include "foundation/base/IPtr.h"
#include "foundation/base/files/FNFileIterator.h"
#include "foundation/base/files/FNPath.h"

#include <deque>

// Walks a folder tree depth first, without following links, and yields
// every entry. Hidden folders, links, packages and a "Volumes" folder
// directly below a volume root are yielded but not entered. Without a root
// it walks every mounted disk, removable, network and archive volume.
class VolumeWalker
{
public:
  explicit VolumeWalker(FNPath* root);

  // The next entry, valid until the next call; null at the end.
  FNPath* next();

private:
  bool shouldEnter(const FNPath& folder) const;

  std::deque<IPtr<FNPath>> m_pending;
  IPtr<FNFileIterator> m_iterator;
  IPtr<FNPath> m_current;
};
