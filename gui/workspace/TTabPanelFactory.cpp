/*
 * Turns a content description into a panel. File content is only looked up in the edit area, while
 * a tool window name is answered from the window manager's registered panels first and made only
 * when it has none. A new panel is registered before it is returned, so the next request for that
 * name can find it.
 */
#include "gui/workspace/TTabPanelFactory.h"

#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/TAbstractEditArea.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/workspace/ToolWindowMaker.h"

namespace {

// CreateTabPanel compares content.name with these exactly; "HistoryWindow", for one, is not here,
// so it yields null unless such a panel is already registered.
const char* const kToolWindowNames[] = {
    "MasterSectionWindow", "MarkersWindow",      "MontageEffectsWindow",   "MetaDataWindow",
    "LevelMeterWindow",    "SpectroscopeWindow", "OscilloscopeWindow",     "FileBrowserWindow",
    "ClipListWindow",      "NotesWindow",        "SampleAttributesWindow", "BackgroundTaskWindow",
};

} // namespace

TTabPanelFactory::TTabPanelFactory(TAbstractEditArea* editArea, QWidget* mainWindow)
    : m_editArea(editArea), m_mainWindow(mainWindow)
{
}

TTabPanelFactory::~TTabPanelFactory() = default;

TAbstractTabPanel* TTabPanelFactory::CreateTabPanel(const TContent& content, bool* notFound)
{
  // Cleared first so that each later return leaves a definite value. Only a missing file sets it
  // to true; a tool window that can't be made gives null with notFound still false.
  if (notFound)
    *notFound = false;
  if (content.IsFile()) {
    // m_editArea is a QPointer, so a destroyed edit area reads as null and the file counts as not
    // found.
    TAbstractTabPanel* panel = m_editArea ? m_editArea->FindTabPanel(content.name) : nullptr;
    if (!panel && notFound)
      *notFound = true;
    return panel;
  }
  if (!g_windowManager)
    return nullptr;
  if (TAbstractTabPanel* panel = g_windowManager->RegisteredTabPanel(content.name))
    return panel;
  for (const char* name : kToolWindowNames)
    if (content.name == name) {
      TAbstractTabPanel* panel = ToolWindowMaker().CreateToolWindow(content, m_mainWindow);
      if (!panel)
        return nullptr;
      // Whoever waits for the master section's window hears of it once it exists.
      if (content.name == "MasterSectionWindow")
        emit TAppSignals::Instance().SignalMasterSectionCreated();
      return g_windowManager->RegisterTabPanel(panel);
    }
  return nullptr;
}
