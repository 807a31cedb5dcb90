#pragma once

// What a meter engine asks of the pane that shows it. The panes live in the
// window layer; the engines know them only through this.
class IMeterPane
{
public:
  virtual ~IMeterPane() = default;
  // Main thread: paint again soon.
  virtual void RequestRepaint() = 0;
  // Any thread: the same, queued to the main thread.
  virtual void ThreadSafeUpdate() = 0;
  // Whether the pane has computed its layout (the display tick asks the
  // engine for new frames only then).
  virtual bool IsReady() const = 0;
  // Any thread (the engine's format sync): lay out again before the next paint.
  virtual void SetLayoutDirty() = 0;
  // Main thread, once per display tick: a floating meter remembers its
  // window's geometry per channel layout and takes it back after a format
  // change (the mark is cleared once it did).
  virtual void TrackFloatingGeometry(bool& formatChanged) = 0;
};
