#pragma once

#include "foundation/base/THook.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QWidget;
class TAbstractTabPanel;
struct TContent;

// Makes the tool windows of the later subsystems (master section, meters,
// markers, metadata, file browser, montage panels) by name, with the parent
// and arguments each needs. Until a subsystem answers, its windows are
// stand-in panels that carry the window's title and say that the window is
// not available yet, so that layouts keep their places.
class IToolWindowMaker
{
public:
  virtual ~IToolWindowMaker() = default;
  // The window for one of the registered names; the main window is the
  // parent or owner where the window needs one.
  virtual TAbstractTabPanel* CreateToolWindow(const TContent& content, QWidget* mainWindow);
  // The markers window selects the marker of that id in its audio-file or
  // montage list (nothing when there is none).
  virtual void SelectMarker(TAbstractTabPanel* markersWindow, bool montageList, qint32 markerId) {}
  // Calls back whenever a floating meter is shown or hidden.
  virtual void WatchMeterVisibility(TAbstractTabPanel* meter, std::function<void()> changed) {}
  // Shows or hides the floating meters together; only asked (queryOnly), it
  // answers whether the toggle is available. Unavailable without meters.
  virtual bool ToggleFloatingMeters(const QList<TAbstractTabPanel*>& meters, bool queryOnly) { return false; }
};

extern THook<IToolWindowMaker> g_toolWindowMaker;

// The title a tool window shows, from the command that shows it
// ("MasterSectionWindow": "Master Section").
QString ToolWindowTitle(const QByteArray& name);
