#pragma once

#include "gui/meters/TMeterFrame.h"

class TAudioMeterManager;
class TLevelMeterConfig;
class TLevelMeterPane;

// The tool window "LevelMeterWindow": the level/pan meter of a manager,
// with commands to reset the peak values and to rotate the meter.
class TLevelMeterWindow : public TMeterFrame
{
  Q_OBJECT
public:
  // The parent is not used: a tool window has none until it is docked.
  TLevelMeterWindow(QWidget* parent, TAudioMeterManager* manager);
  ~TLevelMeterWindow() override;

  TLevelMeterPane* LevelPane() const { return m_pane; }

  // The settings group "LevelMeter": the five preset slots' names and a
  // flag kept for other versions.
  static QString s_slotNames[5];
  static bool s_hideFrame;

public slots:
  void _ActLevelMeterConfig();
  void _ActLevelMeterReset();
  void _ActLevelMeterRotate();

private:
  // The preset-slot commands follow their slots' names.
  void RefreshPresetSlotCommands();

  TAudioMeterManager* m_manager;
  bool m_wasAppManager;
  TLevelMeterPane* m_pane;
};

// The settings dialog's apply callback: a changed preset goes into the
// pane's meter (data), which is reset; the pane lays out and paints again.
void ApplyLevelMeterConfig(const TLevelMeterConfig& preset, void* data);
