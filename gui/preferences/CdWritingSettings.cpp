/*
 * Keeps the process-wide DDP options and registers their read and write functions for the settings
 * group "CdBurning". Both functions work on the one object that CdWritingSettings() returns.
 */
#include "gui/preferences/CdWritingSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

const TAutoSetting kCdWritingSettings("CdBurning", ReadCdWritingSettings, WriteCdWritingSettings);

} // namespace

TCdWritingSettings& CdWritingSettings()
{
  static TCdWritingSettings settings;
  return settings;
}

void ReadCdWritingSettings(TTaggedInputStream& stream)
{
  TCdWritingSettings& s = CdWritingSettings();
  // A fresh object supplies the fallbacks, so a missing key resets its option to the default
  // instead of keeping the value held before.
  const TCdWritingSettings d;
  s.ddpFormat2 = stream.GetValue(d.ddpFormat2, "DdpFormat2");
  s.ddpWarnIfExist = stream.GetValue(d.ddpWarnIfExist, "DdpWarnIfExist");
  s.ddpWriteChecksumCrc32 = stream.GetValue(d.ddpWriteChecksumCrc32, "DdpWriteCrc32");
  s.ddpWriteLog = stream.GetValue(d.ddpWriteLog, "DdpWriteLog");
  s.ddpWriteChecksumMd5 = stream.GetValue(d.ddpWriteChecksumMd5, "DdpWriteMd5");
}

void WriteCdWritingSettings(TTaggedOutputStream& stream)
{
  const TCdWritingSettings& s = CdWritingSettings();
  // The keys must match those of the reader, or a saved choice comes back as its default.
  stream.SetValue(s.ddpFormat2, "DdpFormat2");
  stream.SetValue(s.ddpWarnIfExist, "DdpWarnIfExist");
  stream.SetValue(s.ddpWriteChecksumCrc32, "DdpWriteCrc32");
  stream.SetValue(s.ddpWriteLog, "DdpWriteLog");
  stream.SetValue(s.ddpWriteChecksumMd5, "DdpWriteMd5");
}
