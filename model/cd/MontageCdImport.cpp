/*
 * Remembers how a CD image is imported, asks the user about it and starts the import. Two
 * variables hold the last answers; AskMontageCdImport copies them into the request, shows the
 * dialog and stores the answers only when it was accepted. RunMontageCdImport then builds the
 * montage with the mode left in the request.
 */
#include "model/cd/MontageCdImport.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TSettingsRequestType.h"
#include "model/montage/TMontage.h"

// The dialogs this file asks for.
const TSettingsRequestType<TMontageCdImportRequest>
    kMontageCdImportRequestType("model/cd: CD import into a montage");

namespace {

ECdImportMode g_importMode = ECdImportMode::kAudioInPauses;
// Remembered for the run only: the group's stored keys stay as they are.
bool g_verifyDdpChecksums = true;

ECdImportMode ValidMode(int value)
{
  // Relies on the modes running without gaps from 0 to kOnlyIndexes: 2 is kept, while -1 or 3
  // becomes kAudioInPauses.
  return value >= 0 && value <= int(ECdImportMode::kOnlyIndexes) ? ECdImportMode(value)
                                                                 : ECdImportMode::kAudioInPauses;
}

const TAutoSetting kMontageCdSetting(
    "MontageCd",
    [](TTaggedInputStream& stream) {
      g_importMode = ValidMode(stream.GetValue(int(ECdImportMode::kAudioInPauses), "importCdMode"));
    },
    [](TTaggedOutputStream& stream) { stream.SetValue(int(g_importMode), "importCdMode"); });

} // namespace

ECdImportMode GetMontageCdImportMode()
{
  return g_importMode;
}

void SetMontageCdImportMode(ECdImportMode mode)
{
  g_importMode = mode;
}

bool AskMontageCdImport(TMontageCdImportRequest& request)
{
  // Whatever mode and checksum choice the caller had put into the request is overwritten here.
  request.mode = g_importMode;
  request.verifyChecksums = g_verifyDdpChecksums;
  if (!g_interaction->EditSettings(request))
    return false;
  // The checked mode is also written back, so the caller imports with the same mode that is
  // remembered.
  g_importMode = ValidMode(int(request.mode));
  request.mode = g_importMode;
  // Only a DDP image is asked about checksums, so other imports leave that answer alone.
  if (request.ddpImage)
    g_verifyDdpChecksums = request.verifyChecksums;
  return true;
}

TResult<std::unique_ptr<TMontage>> RunMontageCdImport(const TFileName& cueFile)
{
  TMontageCdImportRequest request;
  request.cueFile = cueFile;
  if (!AskMontageCdImport(request))
    return TError::Cancelled();
  return MontageFromCueSheet(cueFile, request.mode);
}
