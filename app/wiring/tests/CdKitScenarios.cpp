// The disc kit in the running program: started by the first CD feature,
// listing the drives a user has, and stopped by the orderly shutdown.
#include "app/shell/ShellServices.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TOpenCdr.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/cd/device/CdDeviceCombos.h"

#include <gtest/gtest.h>

#include <QComboBox>

using namespace TRunningProgram;

TEST(CdKit, TheShutdownStepStopsAStartedKitAndItsRecorders)
{
  ASSERT_TRUE(InitCdKit(TTestEnvironment::NewFolder("devo-cfg")).IsOk());
  InstallCdKitCallbacks();
  EXPECT_TRUE(IsCdKitStarted());
  EXPECT_EQ(CdKitAccessWord(), kDevoAccessWord); // no diagnostics: users see no simulated drive

  // Without a drive the program is told so, and the combo says it.
  int noDrive = 0;
  QObject guard;
  QObject::connect(&TAppSignals::Instance(), &TAppSignals::SignalNoReadCdrDevice, &guard, [&] { ++noDrive; });
  TCdrEntry table[kCdrTableSize]{};
  QComboBox combo;
  EXPECT_EQ(FillDeviceCombo(table, &combo, 0), -1);
  EXPECT_EQ(combo.currentText(), "No Device");
  EXPECT_EQ(noDrive, 1);

  g_shellToolServices->ExitCdKit();
  EXPECT_FALSE(IsCdKitStarted());
  EXPECT_EQ(OpenRecorderCount(), 0);
}
