#pragma once

#include "gui/meters/TMeterFrame.h"

class TAudioMeterManager;
class TSpectroscopePane;

// The tool window "SpectroscopeWindow": the spectroscope of a manager, with
// commands to rotate it and to choose how low the levels shown reach.
class TSpectroscopeWindow : public TMeterFrame
{
  Q_OBJECT
public:
  TSpectroscopeWindow(QWidget* parent, TAudioMeterManager* manager);
  ~TSpectroscopeWindow() override;

  TSpectroscopePane* SpectroscopePane() const { return m_pane; }

public slots:
  void _ActSpectroscopeRotate();
  void _ActSpectroscopeRange1();
  void _ActSpectroscopeRange2();
  void _ActSpectroscopeRange3();

private:
  void SetRangeMin(int min);
  // The check marks follow the play range.
  void RefreshRangeCommands();

  TAudioMeterManager* m_manager;
  bool m_wasAppManager;
  TSpectroscopePane* m_pane;
};

// The record dialog's level filter: a menu under the button with the three
// level choices, checked by the record range; true when the user chose one
// (the record range's min is then the choice's).
bool ExecSpectroscopeLevelFilterMenu(QWidget* button);
