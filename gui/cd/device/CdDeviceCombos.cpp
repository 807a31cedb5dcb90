/*
 * Fills the combos from choices made by the engine's scan and speed functions, storing the table
 * index or the speed as item data.
 */
#include "gui/cd/device/CdDeviceCombos.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDriveInfo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QVariant>

#include <cstring>

int FillDeviceCombo(TCdrEntry* table, QComboBox* combo, int useType)
{
  const TCdDeviceChoice choice = ScanForDeviceCombo(table, useType);
  // Keeps connected slots quiet until the return, so the caller has to act on the returned index
  // itself.
  const QSignalBlocker blocker(combo);
  combo->clear();
  if (choice.count == 0) {
    combo->addItem(QCoreApplication::translate("Cd", "No Device"), -1);
    return -1;
  }
  for (int i = 0; i < choice.count; ++i)
    combo->addItem(CdDeviceComboText(table[i]), i);
  combo->setCurrentIndex(combo->findData(choice.selected));
  return choice.selected;
}

void FillWriteSpeedCombo(QComboBox* combo, TCdrInfo& info, bool clearList, int& speed, int list)
{
  // The size of readSpeeds serves for both lists, so the two arrays have to be equally large.
  if (clearList)
    std::memset(list == 0 ? info.readSpeeds : info.writeSpeeds, 0, sizeof info.readSpeeds);
  const TCdSpeedChoice choice = ChooseCdSpeed(info, list, speed);
  combo->clear();
  if (choice.speeds.isEmpty()) {
    combo->addItem(QCoreApplication::translate("Cd", "no disc"), QVariant());
    return;
  }
  for (int value : choice.speeds)
    combo->addItem(QCoreApplication::translate("Cd", "%1 x").arg(value), value);
  combo->setCurrentIndex(combo->findData(choice.chosen));
  // Signals are not blocked here, so slots that run during the filling still see the wanted speed.
  speed = choice.chosen;
}
