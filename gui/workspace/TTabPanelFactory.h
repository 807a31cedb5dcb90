#pragma once

#include "gui/appkit/TDockSystemFactory.h"

#include <QPointer>

class TAbstractEditArea;

// Makes the main window's tool windows by name and finds its file tabs in
// the edit area. Only the twelve registered names make a window.
class TTabPanelFactory : public ITabPanelFactory
{
public:
  TTabPanelFactory(TAbstractEditArea* editArea, QWidget* mainWindow);
  ~TTabPanelFactory() override;

  TAbstractTabPanel* CreateTabPanel(const TContent& content, bool* notFound = nullptr) override;

private:
  QPointer<TAbstractEditArea> m_editArea;
  QPointer<QWidget> m_mainWindow;
};
