#include "gui/preferences/CdWritingSettings.h"

#include "engine/cd/device/CdRecorderSettings.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <algorithm>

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
  const TCdWritingSettings d;
  TCdRecorderSettings& r = CdRecorderSettings();
  const TCdRecorderSettings rd;
  r.burnProof = stream.GetValue(rd.burnProof, "BurnProof");
  r.allowDiscOverflow = stream.GetValue(rd.allowDiscOverflow, "AllowDiscOverflow");
  r.ejectAfterWrite = stream.GetValue(rd.ejectAfterWrite, "EjectAfterWrite");
  r.ejectBeforeVerify = stream.GetValue(rd.ejectBeforeVerify, "EjectBeforeVerify");
  r.verifyAfterWrite = stream.GetValue(rd.verifyAfterWrite, "VerifyAfterWrite");
  r.audioDevId = stream.GetValue(rd.audioDevId, "audioDevId");
  r.dataDevId = stream.GetValue(rd.dataDevId, "dataDevId");
  r.cdrId = stream.GetValue(rd.cdrId, "cdrId");
  r.cdaId = stream.GetValue(rd.cdaId, "cdaId");
  s.audioCdSizeMinutes = std::clamp(stream.GetValue(d.audioCdSizeMinutes, "MacAudioCdSize"), 10, 99);
  s.ddpFormat2 = stream.GetValue(d.ddpFormat2, "DdpFormat2");
  s.ddpWarnIfExist = stream.GetValue(d.ddpWarnIfExist, "DdpWarnIfExist");
  s.ddpWriteChecksumCrc32 = stream.GetValue(d.ddpWriteChecksumCrc32, "DdpWriteCrc32");
  s.ddpWriteLog = stream.GetValue(d.ddpWriteLog, "DdpWriteLog");
  s.ddpWriteChecksumMd5 = stream.GetValue(d.ddpWriteChecksumMd5, "DdpWriteMd5");
}

void WriteCdWritingSettings(TTaggedOutputStream& stream)
{
  const TCdWritingSettings& s = CdWritingSettings();
  const TCdRecorderSettings& r = CdRecorderSettings();
  stream.SetValue(r.burnProof, "BurnProof");
  stream.SetValue(r.allowDiscOverflow, "AllowDiscOverflow");
  stream.SetValue(r.ejectAfterWrite, "EjectAfterWrite");
  stream.SetValue(r.ejectBeforeVerify, "EjectBeforeVerify");
  stream.SetValue(r.verifyAfterWrite, "VerifyAfterWrite");
  stream.SetValue(r.audioDevId, "audioDevId");
  stream.SetValue(r.dataDevId, "dataDevId");
  stream.SetValue(r.cdrId, "cdrId");
  stream.SetValue(r.cdaId, "cdaId");
  stream.SetValue(s.audioCdSizeMinutes, "MacAudioCdSize");
  stream.SetValue(s.ddpFormat2, "DdpFormat2");
  stream.SetValue(s.ddpWarnIfExist, "DdpWarnIfExist");
  stream.SetValue(s.ddpWriteChecksumCrc32, "DdpWriteCrc32");
  stream.SetValue(s.ddpWriteLog, "DdpWriteLog");
  stream.SetValue(s.ddpWriteChecksumMd5, "DdpWriteMd5");
}
