#pragma once

#include "base/THook.h"

#include <QByteArray>

class QWidget;
class TAbstractTabPanel;
struct TContent;

// Makes the tool windows of the later subsystems (master section, meters,
// markers, metadata, file browser, montage panels) by name, with the parent
// and arguments each needs. Until a subsystem answers, its windows are
// stand-in panels that carry the name and nothing else, so that layouts keep
// their places.
class IToolWindowMaker
{
public:
  virtual ~IToolWindowMaker() = default;
  // The window for one of the registered names; the main window is the
  // parent or owner where the window needs one.
  virtual TAbstractTabPanel* CreateToolWindow(const TContent& content, QWidget* mainWindow);
};

extern THook<IToolWindowMaker> g_toolWindowMaker;
