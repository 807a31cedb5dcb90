#pragma once

#include "gui/meters/TMeterFrame.h"

class TAudioMeterManager;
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
  void _ActOscilloscopeDiff();
  void _ActOscilloscopeRotate();

private:
  TAudioMeterManager* m_manager;
  bool m_wasAppManager;
  TOscilloscopePane* m_pane;
};
