/*
 * Hosts an oscilloscope pane in a tool window and connects its commands to the pane's engine. The
 * engine is registered with the manager once the pane and commands exist, and removed again on
 * destruction. Settings reach the engine by two ways: the dialog's callback, which resets the
 * meter, and the sum and difference command, which flips one flag under the display lock.
 */
#include "gui/meters/TOscilloscopeWindow.h"

#include "engine/meters/TAudioMeterManager.h"
#include "gui/meters/TOscilloscopeConfigDialog.h"
#include "gui/meters/TOscilloscopePane.h"

#include <QAction>
#include <QCoreApplication>
#include <QMutexLocker>

TOscilloscopeWindow::TOscilloscopeWindow(QWidget*, TAudioMeterManager* manager)
    : TMeterFrame("OscilloscopeWindow",
                  QCoreApplication::translate("Audio", "<color1>OSCILLO</color1><color2>SCOPE</color2>"),
                  QIcon()),
      m_manager(manager), m_wasAppManager(manager == GetAppMeterManager())
{
  setObjectName(QStringLiteral("OscilloscopeWindow"));
  m_pane = new TOscilloscopePane(this, manager, 0);
  connect(AddCommand("ActOscilloscopeConfig", tr("Settings..."), tr("Set parameters related to this meter.")),
          &QAction::triggered, this, &TOscilloscopeWindow::_ActOscilloscopeConfig);
  QAction* diff = AddCommand("ActOscilloscopeDiff", tr("Show Sum and Subtraction"),
                             tr("Shows both sum and subtraction of left and right audio channels."));
  diff->setCheckable(true);
  // setChecked does not emit triggered, so setting the mark never runs the command.
  diff->setChecked(m_pane->Oscilloscope().Settings().difference);
  connect(diff, &QAction::triggered, this, &TOscilloscopeWindow::_ActOscilloscopeDiff);
  connect(AddCommand("ActOscilloscopeRotate", tr("Rotate"), tr("Change the axis of the meter.")),
          &QAction::triggered, this, &TOscilloscopeWindow::_ActOscilloscopeRotate);
  SetupToolBar(&Builder(), m_pane);
  manager->AddMeter(&m_pane->Oscilloscope());
}

// Any other manager must outlive the window, since it is used here unconditionally. The pane still
// exists at this point, as child widgets are deleted later by the base destructor.
TOscilloscopeWindow::~TOscilloscopeWindow()
{
  // The application-wide manager may have gone first, at shut-down.
  if (!m_wasAppManager || GetAppMeterManager() == m_manager)
    m_manager->RemoveMeter(&m_pane->Oscilloscope());
}

void ApplyOscilloscopeConfig(const TOscilloscopeConfig& preset, void* data)
{
  // The cast is unchecked: data must have been passed as a TOscilloscopePane pointer, not as a
  // pointer to one of its bases.
  auto* pane = static_cast<TOscilloscopePane*>(data);
  TOscilloscope& engine = pane->Oscilloscope();
  if (preset == engine.Settings())
    return;
  // The new settings are assigned inside the callback, so ResetMeter decides at which point of the
  // reset they change.
  engine.Manager()->ResetMeter(&engine, true, [&] { engine.Settings() = preset; });
  pane->UpdateLayout();
  pane->update();
}

void TOscilloscopeWindow::_ActOscilloscopeConfig()
{
  // The dialog must edit a copy: on the live settings, the comparison in ApplyOscilloscopeConfig
  // would find no change and skip the reset.
  TOscilloscopeConfig copy = m_pane->Oscilloscope().Settings();
  RunOscilloscopeConfigDialog(this, &copy, &ApplyOscilloscopeConfig, m_pane);
}

void TOscilloscopeWindow::_ActOscilloscopeDiff()
{
  {
    QMutexLocker display(&m_pane->Oscilloscope().DisplayLock());
    TOscilloscopeConfig& settings = m_pane->Oscilloscope().Settings();
    settings.difference = !settings.difference;
    // The mark is set from the setting, so it stays right even when the slot is called without the
    // action.
    if (QAction* action = FindCommand("ActOscilloscopeDiff"))
      action->setChecked(settings.difference);
  }
  m_pane->update();
}

void TOscilloscopeWindow::_ActOscilloscopeRotate()
{
  m_pane->SetOrientation(m_pane->Orientation() == 0 ? 1 : 0);
}
