/*
 * Keeps one settings object for the whole program and ties it to the group "DataCd". Both lambdas
 * given to TAutoSetting go through DataCdSettings(), so reading and writing the group work on the
 * same object that other callers change.
 */
#include "model/cd/DataCdSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/cd/TDataCdProject.h"

namespace {

const TAutoSetting kDataCd(
    "DataCd", [](TTaggedInputStream& stream) { DataCdSettings().Read(stream); },
    [](TTaggedOutputStream& stream) { DataCdSettings().Write(stream); });

} // namespace

TDataCdSettings::TDataCdSettings() : volumeName(TDataCdProject::UntitledName()) {}

TDataCdSettings& DataCdSettings()
{
  // Made on the first call, so other static objects may ask for it whatever order they are built
  // in.
  static TDataCdSettings settings;
  return settings;
}

void TDataCdSettings::Read(TTaggedInputStream& stream)
{
  // A fresh object supplies the fallbacks, so a missing key returns to its default and not to the
  // value held before the call.
  const TDataCdSettings defaults;
  discCapacity = stream.GetValue(defaults.discCapacity, "discCap");
  volumeName = stream.GetValue(defaults.volumeName, "vol");
  testWrite = stream.GetValue(defaults.testWrite, "testWrite");
  isoFileName = stream.GetValue(defaults.isoFileName, "isoFileName");
  writeSpeed = stream.GetValue(defaults.writeSpeed, "writeDataCdSpeed");
}

void TDataCdSettings::Write(TTaggedOutputStream& stream) const
{
  stream.SetValue(discCapacity, "discCap");
  stream.SetValue(volumeName, "vol");
  stream.SetValue(testWrite, "testWrite");
  stream.SetValue(isoFileName, "isoFileName");
  stream.SetValue(writeSpeed, "writeDataCdSpeed");
}
