#pragma once

#include "platform/zid/TMainWindow.h"

// A main window that hosts documents and a backstage view, and is told when
// the general window layout was restored.
class TWorkspace : public TMainWindow
{
  Q_OBJECT
public:
  using TMainWindow::TMainWindow;

  virtual void HideBackstageView() {}
  virtual void OnMainWindowActivationChange(bool active) {}

public slots:
  // After every restore of the general window layout.
  virtual void _RestoredGeneralWindowLayout() {}
};

// A workspace whose documents come from the document manager.
class TDocWorkspace : public TWorkspace
{
  Q_OBJECT
public:
  using TWorkspace::TWorkspace;
};
