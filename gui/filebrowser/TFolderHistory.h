#pragma once

#include <QStringList>

// The folders a file browser showed, oldest first, with the one shown now.
// Going back and forward only moves the current position; showing a new
// folder drops the entries after the current one. It keeps at most 16
// entries and never the same folder twice in a row.
class TFolderHistory
{
public:
  static constexpr int kLimit = 16;

  void Push(const QString& path);

  const QStringList& Entries() const { return m_entries; }
  int Count() const { return int(m_entries.size()); }
  // -1 while the history is empty.
  int Current() const { return m_current; }
  void SetCurrent(int index) { m_current = index; }
  QString EntryAt(int index) const { return m_entries.value(index); }

private:
  QStringList m_entries;
  int m_current = -1;
  int m_limit = kLimit;
};
