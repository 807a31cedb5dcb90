#pragma once

// What the master section asks of the plug-in windows (the plug-in windows
// and editors): the placement of a slot's editor window and whether it is
// shown. What it tells them to do goes through its signals instead. The neutral answer has no windows, so
// placements are empty and nothing is shown; the plug-in window subsystem installs its answer when it is
// built. Main thread.

#include "foundation/base/THook.h"

#include <QByteArray>
#include <QPoint>

class TPlugin;

// How the slots' plug-in editors are shown: each in a window of its own, or
// as the tabs of one plug-in chain window (the window mode's stored codes).
enum class EMasterEditorLayout
{
  kWindowPerPlugin = 1,
  kChainWindow = 18
};

class IMasterSectionWindows
{
public:
  virtual ~IMasterSectionWindows() = default;
  virtual EMasterEditorLayout EditorLayout() const { return EMasterEditorLayout::kWindowPerPlugin; }
  // The geometry and shaded state of the plug-in's own visible editor
  // window; false when it has none.
  virtual bool GetEditorPlacement(const TPlugin* plugin, QByteArray& geometry, bool& shaded) const
  {
    return false;
  }
  // Whether the plug-in has an editor window of its own.
  virtual bool HasEditorWindow(const TPlugin* plugin) const { return false; }
  virtual bool IsEditorVisible(const TPlugin* plugin) const { return false; }
  // The top-left corner of the shared plug-in chain window; false without one.
  virtual bool GetChainWindowPosition(QPoint& position) const { return false; }
};
// Answered by the master-section window (gui/masterwindow/MasterSectionEditorWindows.h).
extern THook<IMasterSectionWindows> g_masterSectionWindows;
