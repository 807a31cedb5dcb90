/*
 * Adds a folder behind the current position; when full, dropping the oldest leaves the position
 * naming the newest.
 */
#include "gui/filebrowser/TFolderHistory.h"

void TFolderHistory::Push(const QString& path)
{
  if (m_current < Count() - 1)
    m_entries.erase(m_entries.begin() + (m_current + 1), m_entries.end());
  if (!m_entries.isEmpty() && m_entries.last() == path)
    return;
  m_entries.append(path);
  if (Count() - 1 < m_limit)
    ++m_current;
  else
    m_entries.removeFirst();
}
