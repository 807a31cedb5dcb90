/*
 * Hosts a spectroscope pane in a tool window and offers three choices for the lowest level shown,
 * both as window commands and as a popup menu. One table feeds both, but they change different
 * static ranges: the commands the play range, the menu the record range. The window's slots go
 * through SetRangeMin, which lays out and repaints the pane and renews the check marks.
 */
#include "gui/meters/TSpectroscopeWindow.h"

#include "engine/meters/TAudioMeterManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/meters/TSpectroscopePane.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

namespace {
struct TRangeCommand
{
  const char* name;
  // Untranslated source text, translated in the "Command" context where it is used.
  const char* text;
  int min;
};
// The order must match the handlers array in the constructor, and each min must equal the number
// its _ActSpectroscopeRange slot passes, or the check mark lands on the wrong command.
const TRangeCommand kRangeCommands[3] = {
    {"ActSpectroscopeRange1", QT_TRANSLATE_NOOP("Command", "Restrict to High Audio Levels"), -44},
    {"ActSpectroscopeRange2", QT_TRANSLATE_NOOP("Command", "Include Medium Audio Levels"), -70},
    {"ActSpectroscopeRange3", QT_TRANSLATE_NOOP("Command", "Include Low Audio Levels"), -96},
};
} // namespace

TSpectroscopeWindow::TSpectroscopeWindow(QWidget*, TAudioMeterManager* manager)
    : TMeterFrame("SpectroscopeWindow",
                  QCoreApplication::translate("Audio", "<color1>SPECTRO</color1><color2>SCOPE</color2>"),
                  QIcon()),
      m_manager(manager), m_wasAppManager(manager == GetAppMeterManager())
{
  setObjectName(QStringLiteral("SpectroscopeWindow"));
  // The false selects the play range, the one the commands below change.
  m_pane = new TSpectroscopePane(this, manager, 0, false);
  connect(AddCommand("ActSpectroscopeRotate", tr("Rotate"), tr("Change the axis of the meter.")),
          &QAction::triggered, this, &TSpectroscopeWindow::_ActSpectroscopeRotate);
  void (TSpectroscopeWindow::*handlers[3])() = {&TSpectroscopeWindow::_ActSpectroscopeRange1,
                                                &TSpectroscopeWindow::_ActSpectroscopeRange2,
                                                &TSpectroscopeWindow::_ActSpectroscopeRange3};
  for (int i = 0; i < 3; ++i) {
    QAction* action = AddCommand(kRangeCommands[i].name,
                                 QCoreApplication::translate("Command", kRangeCommands[i].text), QString());
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, handlers[i]);
  }
  SetupToolBar(&Builder(), m_pane);
  // Needs the commands to exist already, since it looks them up by name.
  RefreshRangeCommands();
  manager->AddSpectroscope(&m_pane->Spectroscope());
}

TSpectroscopeWindow::~TSpectroscopeWindow()
{
  // The application-wide manager may have gone first, at shut-down.
  if (!m_wasAppManager || GetAppMeterManager() == m_manager)
    m_manager->RemoveSpectroscope(&m_pane->Spectroscope());
}

void TSpectroscopeWindow::_ActSpectroscopeRotate()
{
  const int orientation = m_pane->Orientation();
  // Swaps orientations 0 and 1; any other value becomes 2.
  m_pane->SetOrientation(orientation == 0 ? 1 : orientation == 1 ? 0 : 2);
}

void TSpectroscopeWindow::_ActSpectroscopeRange1()
{
  SetRangeMin(-44);
}

void TSpectroscopeWindow::_ActSpectroscopeRange2()
{
  SetRangeMin(-70);
}

void TSpectroscopeWindow::_ActSpectroscopeRange3()
{
  SetRangeMin(-96);
}

void TSpectroscopeWindow::SetRangeMin(int min)
{
  TSpectroscopePane::s_playRange.min = min;
  // Keeps the top above the bottom: a max of -50 with a new min of -44 is raised to -43.
  if (TSpectroscopePane::s_playRange.max <= min)
    TSpectroscopePane::s_playRange.max = min + 1;
  // The scale depends on the range, so a repaint alone would still use the old pixels per dB.
  m_pane->UpdateLayout();
  m_pane->update();
  RefreshRangeCommands();
}

void TSpectroscopeWindow::RefreshRangeCommands()
{
  // Triggering a checkable action flips its mark, so choosing the current range again would clear
  // it; this sets it back. A min that matches none of the three leaves them all unchecked.
  for (const TRangeCommand& command : kRangeCommands)
    if (QAction* action = FindCommand(command.name))
      action->setChecked(TSpectroscopePane::s_playRange.min == command.min);
}

bool ExecSpectroscopeLevelFilterMenu(QWidget* button)
{
  QMenu menu(button);
  for (const TRangeCommand& command : kRangeCommands) {
    QAction* action = menu.addAction(QCoreApplication::translate("Command", command.text));
    action->setCheckable(true);
    action->setChecked(TSpectroscopePane::s_recordRange.min == command.min);
    action->setData(command.min);
  }
  // Opens at the button's lower left corner, or at the mouse pointer when there is no button.
  const QAction* chosen =
      RunPopupMenu(menu, button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
  // A menu closed without a choice leaves the record range as it was.
  if (!chosen)
    return false;
  // The action belongs to the local menu, so its value is read before returning. Only the static
  // range changes here; a pane using it needs UpdateLayout to show it.
  TSpectroscopePane::s_recordRange.min = chosen->data().toInt();
  if (TSpectroscopePane::s_recordRange.max <= TSpectroscopePane::s_recordRange.min)
    TSpectroscopePane::s_recordRange.max = TSpectroscopePane::s_recordRange.min + 1;
  return true;
}
