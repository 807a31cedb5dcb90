#include "gui/workspace/TViewHistory.h"

#include <algorithm>

// Entries are compared as plain pointers: a view may be asked about while it
// is being destroyed (its closing activates another view).
void TViewHistory::Remember(TView* view)
{
  if (!view || (!m_views.isEmpty() && m_views.last().view == view))
    return;
  m_views.erase(std::remove_if(m_views.begin(), m_views.end(),
                               [view](const TEntry& e) { return !e.alive || e.view == view; }),
                m_views.end());
  while (m_views.size() >= kMaxViews)
    m_views.removeFirst();
  m_views << TEntry{view, view};
}

QList<QPointer<TView>> TViewHistory::Views()
{
  m_views.erase(std::remove_if(m_views.begin(), m_views.end(), [](const TEntry& e) { return !e.alive; }),
                m_views.end());
  QList<QPointer<TView>> views;
  for (const TEntry& e : m_views)
    views << e.view;
  return views;
}

TView* TViewHistory::Previous(const TView* current) const
{
  for (auto it = m_views.crbegin(); it != m_views.crend(); ++it)
    if (it->alive && it->view != current)
      return it->view;
  return nullptr;
}
