#pragma once

#include "gui/meters/TMeterFrame.h"

class TAudioMeterManager;
class TOscilloscopeConfig;
class TOscilloscopePane;

// The tool window "OscilloscopeWindow": the oscilloscope of a manager, with
// commands to show sum and difference of a pair and to rotate it.
class TOscilloscopeWindow : public TMeterFrame
{
  Q_OBJECT
public:
  TOscilloscopeWindow(QWidget* parent, TAudioMeterManager* manager);
  ~TOscilloscopeWindow() override;

  TOscilloscopePane* OscilloscopePane() const { return m_pane; }

public slots:
  void _ActOscilloscopeConfig();
  void _ActOscilloscopeDiff();
  void _ActOscilloscopeRotate();

private:
  TAudioMeterManager* m_manager;
  bool m_wasAppManager;
  TOscilloscopePane* m_pane;
};

// The settings dialog's apply callback: a changed preset goes into the
// pane's oscilloscope (data), which is reset and drawn again.
void ApplyOscilloscopeConfig(const TOscilloscopeConfig& preset, void* data);
