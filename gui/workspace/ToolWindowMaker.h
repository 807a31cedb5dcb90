#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QWidget;
class TAbstractTabPanel;
struct TContent;

// Makes the tool windows (master section, meters, markers, metadata, file
// browser, montage panels) by name, with the parent and arguments each
// needs. This base makes stand-in panels that carry the window's title and
// say that the window is not available yet, so that layouts keep their
// places; the program's maker (ProgramToolWindows) makes the markers window
// and the file browser and leaves the windows still to come to this base.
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

// The program's maker, and the maker the main window uses now (the
// program's, unless a test put its own in place for a scope).
IToolWindowMaker& ProgramToolWindows();
IToolWindowMaker& ToolWindowMaker();

class TScopedToolWindowMaker
{
public:
  explicit TScopedToolWindowMaker(IToolWindowMaker& maker);
  ~TScopedToolWindowMaker();
  TScopedToolWindowMaker(const TScopedToolWindowMaker&) = delete;
  TScopedToolWindowMaker& operator=(const TScopedToolWindowMaker&) = delete;

private:
  IToolWindowMaker* m_previous;
};

// The title a tool window shows, from the command that shows it
// ("MasterSectionWindow": "Master Section").
QString ToolWindowTitle(const QByteArray& name);
