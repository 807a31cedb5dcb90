#pragma once
#include "gui/workspace/ToolWindowMaker.h"

// Makes the markers window ("MarkersWindow") and selects markers in it;
// every other name is left to the answer after it.
class TMarkersWindowMaker : public IToolWindowMaker
{
public:
  explicit TMarkersWindowMaker(IToolWindowMaker* others = nullptr) : m_others(others) {}
  TAbstractTabPanel* CreateToolWindow(const TContent& content, QWidget* mainWindow) override;
  // The audio-file list selects the marker alone and shows its row.
  void SelectMarker(TAbstractTabPanel* markersWindow, bool montageList, qint32 markerId) override;

private:
  IToolWindowMaker* m_others;
};
