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

  // The settings group "LevelMeter": the preset slots' names (a preset
  // file relative to the kind's folders, as TAbstractPreset names it) and a
  // flag kept for other versions.
  static constexpr int kPresetSlots = 5;
  static QString s_slotNames[kPresetSlots];
  static bool s_hideFrame;

public slots:
  void _ActCustomizeLevelMeter();
  void _ActLevelMeterConfig();
  void _ActLevelMeterReset();
  void _ActLevelMeterRotate();

private:
  // The preset-slot commands follow their slots' names.
  void RefreshPresetSlotCommands();
  // The slot's preset into the meter; a slot whose file cannot be read
  // tells the user and changes nothing.
  void ApplyPresetSlot(int slot);

  TAudioMeterManager* m_manager;
  bool m_wasAppManager;
  TLevelMeterPane* m_pane;
};

// The settings dialog's apply callback: a changed preset goes into the
// pane's meter (data), which is reset; the pane lays out and paints again.
void ApplyLevelMeterConfig(const TLevelMeterConfig& preset, void* data);
