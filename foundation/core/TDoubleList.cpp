/*
 * Searches, empties, saves and restores a list of raw entry pointers. Entries are matched by
 * address, except in DeleteEqual, which asks the entries themselves. DeleteSelf runs just when the
 * list owns its entries, and RestoreState reads back the layout that WriteState produces, with the
 * factory making each entry.
 */
#include "foundation/core/TDoubleList.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <algorithm>

int TDoubleList::IndexOf(const TListElement* entry) const
{
  const auto found = std::find(m_entries.begin(), m_entries.end(), entry);
  return found == m_entries.end() ? -1 : int(found - m_entries.begin());
}

bool TDoubleList::Remove(TListElement* entry)
{
  const auto found = std::find(m_entries.begin(), m_entries.end(), entry);
  if (found == m_entries.end())
    return false;
  m_entries.erase(found);
  return true;
}

bool TDoubleList::Delete(TListElement* entry)
{
  if (!Remove(entry))
    return false;
  if (m_owning)
    entry->DeleteSelf();
  return true;
}

int TDoubleList::DeleteEqual(const TListElement& like)
{
  std::vector<TListElement*> kept;
  std::vector<TListElement*> dropped;
  // An entry that is like itself is kept, so the reference stays valid through the loop.
  for (TListElement* entry : m_entries)
    (entry != &like && entry->IsEqual(like) ? dropped : kept).push_back(entry);
  // The list holds just the survivors before the first DeleteSelf, so code run by a dying entry
  // finds no deleted pointers here.
  m_entries.swap(kept);
  if (m_owning)
    for (TListElement* entry : dropped)
      entry->DeleteSelf();
  return int(dropped.size());
}

void TDoubleList::DeleteAll()
{
  std::vector<TListElement*> entries;
  entries.swap(m_entries);
  if (m_owning)
    for (TListElement* entry : entries)
      entry->DeleteSelf();
}

void TDoubleList::WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(Count(), "Cnt");
  for (int k = 0; k < Count(); ++k)
    m_entries[size_t(k)]->WriteState(stream, context, "E", k);
}

bool TDoubleList::RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index)
{
  if (!m_factory)
    return false;
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  DeleteAll();
  const int count = stream.GetValue(0, "Cnt");
  // With a Cnt of 5 but sections for E 0 to 2 only, three entries are read and the result is still
  // true.
  for (int k = 0; k < count && stream.ExistKey("E", k); ++k) {
    TListElement* entry = m_factory(context);
    if (!entry)
      break;
    entry->RestoreState(stream, context, "E", k);
    Append(entry);
  }
  return true;
}
