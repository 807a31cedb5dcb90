#include "foundation/base/files/FileSystemChange.h"

#include <algorithm>

MetaClass FileSystemChange::metaClassRecord(
    "FileSystemChange", [] { return static_cast<FObject*>(new FileSystemChange); }, nullptr,
    &CmObject::metaClassRecord);

FileSystemChange::FileSystemChange(std::int32_t kind, FObject* item, FObject* other)
    : m_kind(kind), m_first(item ? item : other), m_item(item), m_other(other)
{
}

FileSystemChange::FileSystemChange(const FileSystemChange& other)
    : CmObject(other), m_kind(other.m_kind), m_first(other.m_first), m_item(other.m_item),
      m_other(other.m_other)
{
}

void ChangeListenerList::add(IFileSystemChangeListener* listener)
{
  if (listener)
    m_entries.push_back({listener, false});
}

void ChangeListenerList::remove(IFileSystemChangeListener* listener)
{
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->listener != listener || it->removed)
      continue;
    if (m_depth > 0)
      it->removed = true;
    else
      m_entries.erase(it);
    return;
  }
}

std::size_t ChangeListenerList::count() const
{
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return !entry.removed; }));
}

std::int32_t ChangeListenerList::deliver(const FileSystemChangeEvent& event)
{
  if (m_depth > 0 && (!m_allowNested || count() == 0))
    return m_allowNested ? 0 : 1;
  if (m_entries.empty())
    return 0;
  ++m_depth;
  // Listeners added during the delivery are called from the next one on.
  const std::size_t size = m_entries.size();
  for (std::size_t i = 0; i < size; ++i)
    if (!m_entries[i].removed)
      m_entries[i].listener->fileSystemChanged(event);
  --m_depth;
  if (m_depth == 0)
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return entry.removed; }),
        m_entries.end());
  return 0;
}
