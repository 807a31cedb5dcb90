#pragma once

#include "gui/appkit/TView.h"

#include <QList>
#include <QPointer>

// The views in the order they were last activated, oldest first: each view
// once, at most 31, closed views forgotten.
class TViewHistory
{
public:
  static constexpr int kMaxViews = 31;

  void Remember(TView* view);
  // The views still open.
  QList<QPointer<TView>> Views();
  // The newest open view other than the current one; null when none.
  TView* Previous(const TView* current) const;

private:
  struct TEntry
  {
    QPointer<QObject> alive;
    TView* view;
  };
  QList<TEntry> m_views;
};
