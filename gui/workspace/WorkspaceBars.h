#pragma once

#include "foundation/base/THook.h"

class QWidget;
class TAbstractRibbon;
class TAbstractTransportBar;

// Makes the ribbon and the transport bar of the edit area. The neutral
// answer makes empty stand-ins, so that the window has its rows before the
// ribbon and the transport bar exist.
class IWorkspaceBars
{
public:
  virtual ~IWorkspaceBars() = default;
  virtual TAbstractRibbon* CreateRibbon(QWidget* editArea, QWidget* mainWindow);
  virtual TAbstractTransportBar* CreateTransportBar(QWidget* editArea);
};

extern THook<IWorkspaceBars> g_workspaceBars;
