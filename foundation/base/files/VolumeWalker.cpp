/*
 * Walks folders with a queue of those still to enter and an iterator over the one being read. A
 * folder's entries are all yielded before any of its subfolders is entered, and the subfolder
 * found last is entered first.
 */
#include "foundation/base/files/VolumeWalker.h"

#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/objects/CmArray.h"

VolumeWalker::VolumeWalker(FNPath* root)
{
  if (root) {
    m_pending.emplace_back(static_cast<FNPath*>(root->clone()));
    // The queue's pointer took its own reference, so the one from clone() is given back.
    m_pending.back()->release();
    return;
  }
  CmArray volumes;
  volumes.setOwnership(CmContainer::kOwning);
  FNFileSystem::instance().getVolumes(volumes, 126);
  for (std::int32_t i = 0; i < volumes.count(); ++i)
    if (FNPath* volume = FCast<FNPath>(volumes.at(i)))
      m_pending.emplace_back(volume);
}

bool VolumeWalker::shouldEnter(const FNPath& folder) const
{
  if (folder.kind() != FPath::kFolder || !folder.isVisible())
    return false;
  // The "Volumes" folder at a volume root holds the other volumes.
  if (std::u16string_view(folder.getName().text16() ? folder.getName().text16() : u"") == u"Volumes") {
    IPtr<FNPath> parent = IPtr<FNPath>::adopt(static_cast<FNPath*>(folder.clone()));
    if (parent->ascend() && parent->isRoot())
      return false;
  }
  return true;
}

FNPath* VolumeWalker::next()
{
  for (;;) {
    if (m_iterator) {
      if (FPath* entry = m_iterator->next()) {
        m_current = IPtr<FNPath>::adopt(static_cast<FNPath*>(entry->clone()));
        // The queue shares the object returned to the caller, so changing that path would change
        // which folder is entered later.
        if (shouldEnter(*m_current))
          m_pending.push_front(m_current);
        return m_current.get();
      }
      m_iterator = nullptr;
    }
    if (m_pending.empty())
      return nullptr;
    IPtr<FNPath> folder = m_pending.front();
    m_pending.pop_front();
    // A folder may have vanished since it was queued; it is skipped.
    if (!FNFileSystem::instance().folderExists(folder.get()))
      continue;
    m_iterator = IPtr<FNFileIterator>::adopt(new FNFileIterator(folder.get(), false, true));
  }
}
