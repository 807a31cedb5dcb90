/*
 * Holds one set of disc writing options for the whole process and ties it to the settings group
 * "CdBurning". The registered TAutoSetting passes its streams to Read and Write on the object that
 * CdBurningSettings() returns. Both methods must spell each tag alike, or a value would be written
 * and not found again.
 */
#include "model/cd/CdBurningSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <algorithm>

namespace {

const TAutoSetting kCdBurning(
    "CdBurning", [](TTaggedInputStream& stream) { CdBurningSettings().Read(stream); },
    [](TTaggedOutputStream& stream) { CdBurningSettings().Write(stream); });

} // namespace

TCdBurningSettings& CdBurningSettings()
{
  // Built on the first call, so it does not depend on the order in which static objects of
  // different files are initialized.
  static TCdBurningSettings settings;
  return settings;
}

void TCdBurningSettings::Read(TTaggedInputStream& stream)
{
  // Fallbacks come from a fresh object, not from the current values: an option changed earlier
  // returns to its default when its key is missing.
  const TCdBurningSettings defaults;
  audioSignalOnEndWriting = stream.GetValue(defaults.audioSignalOnEndWriting, "AudioSignalOnEndWriting");
  burnProof = stream.GetValue(defaults.burnProof, "BurnProof");
  allowDiscOverflow = stream.GetValue(defaults.allowDiscOverflow, "AllowDiscOverflow");
  ejectAfterWrite = stream.GetValue(defaults.ejectAfterWrite, "EjectAfterWrite");
  ejectBeforeVerify = stream.GetValue(defaults.ejectBeforeVerify, "EjectBeforeVerify");
  verifyAfterWrite = stream.GetValue(defaults.verifyAfterWrite, "VerifyAfterWrite");
  audioDeviceId = stream.GetValue(QByteArray(), "audioDevId");
  dataDeviceId = stream.GetValue(QByteArray(), "dataDevId");
  recorderId = stream.GetValue(QByteArray(), "cdrId");
  readerId = stream.GetValue(QByteArray(), "cdaId");
  // A stored 120 becomes 99, while 74 stays 74.
  maxAudioCdMinutes = std::min(stream.GetValue(defaults.maxAudioCdMinutes, "MacAudioCdSize"), kMaxCdMinutes);
  renderFirst = stream.GetValue(defaults.renderFirst, "cdRenderFirst");
  bypassMasterSection = stream.GetValue(defaults.bypassMasterSection, "bypassMasterSectionForBurning");
}

void TCdBurningSettings::Write(TTaggedOutputStream& stream) const
{
  stream.SetValue(audioSignalOnEndWriting, "AudioSignalOnEndWriting");
  stream.SetValue(burnProof, "BurnProof");
  stream.SetValue(allowDiscOverflow, "AllowDiscOverflow");
  stream.SetValue(ejectAfterWrite, "EjectAfterWrite");
  stream.SetValue(ejectBeforeVerify, "EjectBeforeVerify");
  stream.SetValue(verifyAfterWrite, "VerifyAfterWrite");
  stream.SetValue(audioDeviceId, "audioDevId");
  stream.SetValue(dataDeviceId, "dataDevId");
  stream.SetValue(recorderId, "cdrId");
  stream.SetValue(readerId, "cdaId");
  stream.SetValue(maxAudioCdMinutes, "MacAudioCdSize");
  stream.SetValue(renderFirst, "cdRenderFirst");
  stream.SetValue(bypassMasterSection, "bypassMasterSectionForBurning");
}
