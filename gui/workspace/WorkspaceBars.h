#pragma once

class QWidget;
class TAbstractRibbon;
class TAbstractTransportBar;

// Makes the ribbon and the transport bar of the edit area: the real ones.
// Tests of the window put their own maker in place (TScopedWorkspaceBars),
// most often TStandInBars, so that the window has its rows without them.
class IWorkspaceBars
{
public:
  virtual ~IWorkspaceBars() = default;
  virtual TAbstractRibbon* CreateRibbon(QWidget* editArea, QWidget* mainWindow);
  virtual TAbstractTransportBar* CreateTransportBar(QWidget* editArea);
};

// Empty bars of the same names and a minimum height.
class TStandInBars : public IWorkspaceBars
{
public:
  TAbstractRibbon* CreateRibbon(QWidget* editArea, QWidget* mainWindow) override;
  TAbstractTransportBar* CreateTransportBar(QWidget* editArea) override;
};

// The maker the edit area uses now.
IWorkspaceBars& WorkspaceBars();

// Puts a maker in place for its own lifetime.
class TScopedWorkspaceBars
{
public:
  explicit TScopedWorkspaceBars(IWorkspaceBars& bars);
  ~TScopedWorkspaceBars();
  TScopedWorkspaceBars(const TScopedWorkspaceBars&) = delete;
  TScopedWorkspaceBars& operator=(const TScopedWorkspaceBars&) = delete;

private:
  IWorkspaceBars* m_previous;
};
