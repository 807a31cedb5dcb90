/*
 * Runs the device and speed combo fillers against simulated drives with a blank CD-RW inserted.
 * The fixture resets the settings and starts the kit for each test, so a device id stored by one
 * test does not select a drive in the next.
 */
#include "gui/cd/device/CdDeviceCombos.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TOpenCdr.h"
#include "engine/cd/devo/DevoSimulation.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/shell/AppLogging.h"
#include "model/cd/CdBurningSettings.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>

#include <cstring>

namespace {

struct CdDeviceCombos : ::testing::Test
{
  // The test framework constructs the fixture without arguments, so the default applies and
  // diagnostics are on. Failures use EXPECT because ASSERT cannot be used in a constructor.
  explicit CdDeviceCombos(bool diagnostics = true)
  {
    DiagnosticsSwitches().cd = diagnostics;
    CdBurningSettings() = {};
    InsertSimulatedDisc(kSimulatedBlankCdRw);
    InstallCdKitCallbacks();
    EXPECT_TRUE(InitCdKit(TTestEnvironment::NewFolder("cfg")).IsOk());
  }
  ~CdDeviceCombos() override
  {
    ExitCdKit();
    DiagnosticsSwitches().cd = false;
  }

  TCdrEntry table[kCdrTableSize]{};
  QComboBox combo;
};

} // namespace

TEST_F(CdDeviceCombos, ListsTheDrivesOfTheUseWithoutSignalling)
{
  QSignalSpy changes(&combo, qOverload<int>(&QComboBox::currentIndexChanged));
  // With no device id remembered, the first entry is selected. Each item's data is its index in
  // the table, and filling sends no index change.
  const int selected = FillDeviceCombo(table, &combo, int(ECdUseType::kDataDisc));
  EXPECT_EQ(selected, 0);
  ASSERT_EQ(combo.count(), 5);
  EXPECT_EQ(combo.itemText(0), "ISO Image");
  EXPECT_EQ(combo.itemText(1), "Sim-CD-R");
  EXPECT_EQ(combo.itemData(4).toInt(), 4);
  EXPECT_EQ(changes.count(), 0);
  // Filling also stores the id of the selected device, here entry 0.
  EXPECT_EQ(CdBurningSettings().dataDeviceId, ComputeCdDeviceId(table[0]));

  // A remembered id wins over the first entry: storing that of entry 2 selects index 2.
  CdBurningSettings().dataDeviceId = ComputeCdDeviceId(table[2]);
  EXPECT_EQ(FillDeviceCombo(table, &combo, int(ECdUseType::kDataDisc)), 2);
  EXPECT_EQ(combo.currentData().toInt(), 2);
}

TEST_F(CdDeviceCombos, NoDriveGivesNoDevice)
{
  // A use for which no drive is listed gives one "No Device" item with data -1, which callers must
  // not use as a table index.
  EXPECT_EQ(FillDeviceCombo(table, &combo, int(ECdUseType::kCdReading) + 4), -1);
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.itemText(0), "No Device");
  EXPECT_EQ(combo.itemData(0).toInt(), -1);
}

TEST_F(CdDeviceCombos, SpeedsOfTheMediumWithTheWantedOneOrBelow)
{
  FillDeviceCombo(table, &combo, int(ECdUseType::kAudioCd));
  TCdrInfo info;
  GetDriveInfo(table[combo.currentData().toInt()], info);
  QComboBox speeds;
  // Speed 3 is not offered, so the next lower one, 2, is selected and written back to the
  // variable.
  int speed = 3;
  FillWriteSpeedCombo(&speeds, info, false, speed, 1);
  ASSERT_EQ(speeds.count(), 3);
  EXPECT_EQ(speeds.itemText(2), "4 x");
  EXPECT_EQ(speed, 2);
  EXPECT_EQ(speeds.currentData().toInt(), 2);
  // A wish above the whole list, 99, ends at the highest speed, 24.
  speed = 99;
  FillWriteSpeedCombo(&speeds, info, false, speed, 0);
  EXPECT_EQ(speed, 24);
  EXPECT_EQ(speeds.currentText(), "24 x");

  // With the third argument true, no write speed is left. The single item has no data, and the
  // wanted speed keeps its 24 for a later disc.
  FillWriteSpeedCombo(&speeds, info, true, speed, 1);
  ASSERT_EQ(speeds.count(), 1);
  EXPECT_EQ(speeds.itemText(0), "no disc");
  EXPECT_FALSE(speeds.itemData(0).isValid());
  EXPECT_EQ(speed, 24);
  EXPECT_EQ(info.writeSpeeds[0], 0);
  EXPECT_NE(info.readSpeeds[0], 0);
}
