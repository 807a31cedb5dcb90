#pragma once

#include "engine/meters/TOscilloscopeConfig.h"
#include "gui/appkit/TDialog.h"

class QCheckBox;
class QtColorPicker;

// The modal "Oscilloscope Settings": the six colours and auto-zoom of a
// preset, applied to the running oscilloscope through a callback at every
// Apply; Cancel gives it back the settings it had, OK keeps them as the
// last used preset. The difference mode is left as it is.
class TOscilloscopeConfigDialog : public TDialog
{
  Q_OBJECT
public:
  using TApply = void (*)(const TOscilloscopeConfig& preset, void* data);

  TOscilloscopeConfigDialog(QWidget* parent, TOscilloscopeConfig* preset, TApply apply, void* data);

  void LoadData() override;
  void SaveData() override;
  void reject() override;
  // The controls into the preset, then the callback.
  void Apply();

private:
  void TakeOver();

  TOscilloscopeConfig* m_preset;
  TOscilloscopeConfig m_original;
  TApply m_apply;
  void* m_data;
  QtColorPicker* m_colors[6];
  QCheckBox* m_normalize;
};

// Runs the dialog modally on the caller's preset.
void RunOscilloscopeConfigDialog(QWidget* parent, TOscilloscopeConfig* preset,
                                 TOscilloscopeConfigDialog::TApply apply, void* data);
