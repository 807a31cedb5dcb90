/*
 * Keeps the tree's links: each parent owns its children, and Append sets the back pointer that Row
 * uses to find an item among its siblings.
 */
#include "gui/appkit/TActionModelItem.h"

#include <algorithm>

TActionModelItem* TActionModelItem::Append(std::unique_ptr<TActionModelItem> child)
{
  child->m_parent = this;
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

void TActionModelItem::SortChildren(bool deep)
{
  // Stable, so names that differ only in case keep their order.
  std::stable_sort(m_children.begin(), m_children.end(), [](const auto& a, const auto& b) {
    return a->m_name.compare(b->m_name, Qt::CaseInsensitive) < 0;
  });
  if (deep)
    for (const auto& child : m_children)
      child->SortChildren(false);
}

int TActionModelItem::Row() const
{
  if (!m_parent)
    return 0;
  const auto& siblings = m_parent->m_children;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this)
      return int(i);
  return -1;
}
