/*
 * Puts a level meter pane into a tool window, gives it its commands and keeps its meter registered
 * with the manager for as long as the window lives. New settings take one path: the settings
 * dialog's callback and the preset slots both end in ApplyLevelMeterConfig, which brings them in
 * through a reset of the meter and then has the pane lay out and paint again. The slot names are
 * static and so shared by every window of this class, while the slot commands belong to each
 * window and are refreshed from those names.
 */
#include "gui/meters/TLevelMeterWindow.h"

#include "engine/meters/TAudioMeterManager.h"
#include "gui/meters/TLevelMeterConfigDialog.h"
#include "gui/meters/TLevelMeterPane.h"

#include "framework/appkit/TMessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>

QString TLevelMeterWindow::s_slotNames[TLevelMeterWindow::kPresetSlots];
bool TLevelMeterWindow::s_hideFrame = false;

// Whether the manager is the application-wide one is noted here, while the pointer is known to be
// good. The destructor needs the answer when that manager may already be gone.
TLevelMeterWindow::TLevelMeterWindow(QWidget*, TAudioMeterManager* manager)
    : TMeterFrame("LevelMeterWindow",
                  QCoreApplication::translate("Audio", "<color1>LEVEL</color1><color2>METER</color2>"),
                  QIcon()),
      m_manager(manager), m_wasAppManager(manager == GetAppMeterManager())
{
  setObjectName(QStringLiteral("LevelMeterWindow"));
  m_pane = new TLevelMeterPane(this, manager, 0);
  connect(AddCommand("ActLevelMeterConfig", tr("Settings..."), tr("Set parameters related to this meter.")),
          &QAction::triggered, this, &TLevelMeterWindow::_ActLevelMeterConfig);
  connect(AddCommand("ActLevelMeterRotate", tr("Rotate"), tr("Change the axis of the meter.")),
          &QAction::triggered, this, &TLevelMeterWindow::_ActLevelMeterRotate);
  AddMenuSeparator();
  connect(AddCommand("ActLevelMeterReset", tr("Reset"), tr("Reset the peak values.")), &QAction::triggered,
          this, &TLevelMeterWindow::_ActLevelMeterReset);
  AddMenuSeparator();
  connect(AddCommand("ActCustomizeLevelMeter", tr("Customize Command Bar..."),
                     tr("Define what buttons should be visible in the command bar."), ECommandPlace::kMenu),
          &QAction::triggered, this, &TLevelMeterWindow::_ActCustomizeLevelMeter);
  // Slots count from 1 in command names and on the buttons, but from 0 in s_slotNames: slot 3 is
  // "ActLevelMeterConfig3" and reads s_slotNames[2].
  for (int slot = 1; slot <= kPresetSlots; ++slot) {
    const QByteArray name = "ActLevelMeterConfig" + QByteArray::number(slot);
    QAction* action =
        AddCommand(name.constData(), tr("Preset Slot %1").arg(slot), QString(), ECommandPlace::kBar);
    action->setIconText(QString::number(slot)); // the button shows the number alone
    connect(action, &QAction::triggered, this, [this, slot] { ApplyPresetSlot(slot); });
  }
  // Comes after the commands, because a command bar is made only if at least one command for it
  // has been declared.
  SetupToolBar(&Builder(), m_pane);
  manager->AddMeter(&m_pane->LevelMeter());
  RefreshPresetSlotCommands();
}

// The pane is still alive in this body, since Qt deletes child widgets later, in the base class
// destructor.
TLevelMeterWindow::~TLevelMeterWindow()
{
  // The application-wide manager may have gone first, at shut-down.
  if (!m_wasAppManager || GetAppMeterManager() == m_manager)
    m_manager->RemoveMeter(&m_pane->LevelMeter());
}

void TLevelMeterWindow::RefreshPresetSlotCommands()
{
  // The commands are looked up by the object names the constructor gave them, so the two spellings
  // must stay the same. A command that is not found is skipped.
  for (int slot = 1; slot <= kPresetSlots; ++slot)
    if (QAction* action = findChild<QAction*>(QStringLiteral("ActLevelMeterConfig%1").arg(slot))) {
      const QString& name = s_slotNames[slot - 1];
      action->setEnabled(!name.isEmpty());
      action->setToolTip(name.isEmpty() ? tr("Unallocated Preset")
                                        : tr("Apply preset \"%1\"").arg(PresetSlotTitle(name)));
    }
}

void TLevelMeterWindow::ApplyPresetSlot(int slot)
{
  if (slot < 1 || slot > kPresetSlots || s_slotNames[slot - 1].isEmpty())
    return;
  const QString& name = s_slotNames[slot - 1];
  // Loaded into a local preset first, so a failed read leaves the meter's settings and peaks
  // alone.
  TLevelMeterConfig preset;
  if (!preset.LoadFromRelativeFileName(name)) {
    StopMessage(tr("The preset of slot %1 could not be read from \"%2\": the file is missing or holds no "
                   "level meter settings.")
                    .arg(slot)
                    .arg(QDir::toNativeSeparators(preset.AbsoluteFileNameFromRelative(name))));
    return;
  }
  ApplyLevelMeterConfig(preset, m_pane);
}

// The cast is unchecked: data must be the TLevelMeterPane itself, as both callers here pass it.
void ApplyLevelMeterConfig(const TLevelMeterConfig& preset, void* data)
{
  auto* pane = static_cast<TLevelMeterPane*>(data);
  TLevelMeter& meter = pane->LevelMeter();
  // Equal settings stop here, so applying the same preset twice does not reset the peak values.
  if (preset == meter.Settings())
    return;
  // The settings change is handed to the reset as a function instead of being made beside it. The
  // layout follows, because it is computed from the new settings.
  meter.Manager()->ResetMeter(&meter, true, [&] { meter.SetSettings(preset); });
  pane->UpdateLayout();
  pane->update();
}

void TLevelMeterWindow::_ActLevelMeterConfig()
{
  // The dialog works on a copy, so the meter changes only through the callback.
  TLevelMeterConfig copy = m_pane->LevelMeter().Settings();
  QStringList names(std::begin(s_slotNames), std::end(s_slotNames));
  RunLevelMeterConfigDialog(this, &copy, &ApplyLevelMeterConfig, m_pane, &names);
  // A returned list shorter than kPresetSlots leaves the remaining slots as they were.
  for (int slot = 0; slot < kPresetSlots && slot < names.size(); ++slot)
    s_slotNames[slot] = names[slot];
  RefreshPresetSlotCommands();
}

void TLevelMeterWindow::_ActCustomizeLevelMeter()
{
  CustomizeCommandBar();
}

void TLevelMeterWindow::_ActLevelMeterReset()
{
  m_manager->ResetMeter(&m_pane->LevelMeter(), true);
}

void TLevelMeterWindow::_ActLevelMeterRotate()
{
  const int orientation = m_pane->Orientation();
  // Swaps 0 and 1. Any other value asks for 2, which the pane's SetOrientation ignores.
  m_pane->SetOrientation(orientation == 0 ? 1 : orientation == 1 ? 0 : 2);
}
