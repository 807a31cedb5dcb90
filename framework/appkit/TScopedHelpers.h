#pragma once

#include <QObject>
#include <QPointer>

#include <initializer_list>
#include <vector>

// Scoped helpers that restore their state on every way out.

// Shows the wait cursor for the scope (nothing without a user interface).
class TScopedWaitCursor
{
public:
  TScopedWaitCursor();
  ~TScopedWaitCursor();
  TScopedWaitCursor(const TScopedWaitCursor&) = delete;
  TScopedWaitCursor& operator=(const TScopedWaitCursor&) = delete;

private:
  bool m_active = false;
};

// Blocks the signals of several objects for the scope and gives each back
// the state it had; an object deleted meanwhile is skipped.
class TScopedSignalBlocker
{
public:
  TScopedSignalBlocker(std::initializer_list<QObject*> objects);
  ~TScopedSignalBlocker();
  TScopedSignalBlocker(const TScopedSignalBlocker&) = delete;
  TScopedSignalBlocker& operator=(const TScopedSignalBlocker&) = delete;

private:
  std::vector<std::pair<QPointer<QObject>, bool>> m_saved;
};
