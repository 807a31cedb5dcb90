#pragma once
// The format-library interface hands its settings and metadata slots the id
// of the window they were asked from; the dialogs they open belong over it.
#include <QWidget>
#include <cstdint>

// The window of the id, or null when the id is 0 or names no window.
inline QWidget* FormatLibraryWindow(int64_t windowId)
{
  return windowId ? QWidget::find(WId(windowId)) : nullptr;
}
