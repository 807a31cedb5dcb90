#pragma once
// The device layer over a started kit, as the program starts it, with the
// CD diagnostics switch on (so the simulated drives are listed) or off.
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TOpenCdr.h"
#include "engine/cd/devo/DevoSimulation.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/shell/AppLogging.h"
#include "model/cd/CdBurningSettings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace CdDeviceTest {

struct TCdDevice
{
  explicit TCdDevice(bool diagnostics = true, const QString& folder = {})
      : configFolder(folder.isEmpty() ? TTestEnvironment::NewFolder(QStringLiteral("cfg")) : folder)
  {
    DiagnosticsSwitches().cd = diagnostics;
    CdBurningSettings() = {};
    InsertSimulatedDisc(kSimulatedBlankCdRw);
    InstallCdKitCallbacks();
  }
  ~TCdDevice()
  {
    while (CdKitUserCount() > 0)
      ReleaseCdKitUser();
    ExitCdKit();
    DiagnosticsSwitches().cd = false;
  }
  void Start()
  {
    const TStatus started = InitCdKit(configFolder);
    ASSERT_TRUE(started.IsOk()) << started.Error().text.toStdString();
  }

  QString configFolder;
};

struct CdDeviceFixture : ::testing::Test, TCdDevice
{
  CdDeviceFixture() { Start(); }
};

// An entry of a scan by its name; zeroed when none has it.
inline TCdrEntry EntryNamed(const TCdrEntry* table, int count, const char* name)
{
  for (int i = 0; i < count; ++i)
    if (std::strcmp(table[i].name, name) == 0)
      return table[i];
  TCdrEntry none{};
  return none;
}

} // namespace CdDeviceTest
