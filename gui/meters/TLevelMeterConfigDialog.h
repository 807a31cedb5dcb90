#pragma once

#include "engine/meters/TLevelMeterConfig.h"
#include "gui/appkit/TDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;
class QtColorPicker;
class TPresetBox;

// The modal "Level Meter Settings": edits a level meter preset and applies
// it through a callback (Apply, OK); Cancel applies the preset as it was.
// The groups the meter does not offer (cursor mode, the VU zones, the pan
// meter) are built but stay hidden; the VU bar takes its top-zone colour
// in all its zones. Given the window's preset-slot names, it also offers the
// slots, each holding one stored preset of the kind or none.
class TLevelMeterConfigDialog : public TDialog
{
  Q_OBJECT
public:
  using TApply = void (*)(const TLevelMeterConfig& preset, void* data);

  // Apply writes the slots' choices into slotNames as well; Cancel gives
  // them their names back.
  TLevelMeterConfigDialog(QWidget* parent, TLevelMeterConfig* preset, TApply apply, void* data,
                          QStringList* slotNames = nullptr);

  // The preset into the controls, and back.
  void UpdateControls();
  void UpdatePreset();
  void Apply();
  void ApplyOriginal();

  void LoadData() override { UpdateControls(); }
  void SaveData() override { Apply(); }
  void reject() override;

private:
  QtColorPicker* Color(const char* name);
  // The slot choosers: none, or every user and factory preset of the kind.
  QGroupBox* BuildPresetSlots();
  QSpinBox* Number(const char* name, int TLevelMeterConfig::*field, const QString& suffix);

  TLevelMeterConfig* m_preset;
  TLevelMeterConfig m_original;
  TApply m_apply;
  void* m_data;
  QComboBox* m_peakUnit;
  QCheckBox* m_singleSample;
  QGroupBox* m_showRms;
  QGroupBox* m_showPan;
  TPresetBox* m_presetBox;
  QStringList* m_slotNames;
  QStringList m_originalSlotNames;
  QList<QComboBox*> m_slotBoxes;
};

// What a preset slot is called for the user: the name of its preset file
// without folder or extension.
QString PresetSlotTitle(const QString& slotName);

// Runs the dialog modally on the caller's copy, which receives the edits.
void RunLevelMeterConfigDialog(QWidget* parent, TLevelMeterConfig* preset,
                               TLevelMeterConfigDialog::TApply apply, void* data,
                               QStringList* slotNames = nullptr);
