/*
 * Fills the wave editor's service table with the offline dialogs and the sample-rate conversion,
 * and takes them out again. Installing and removing walk the same table, so a dialog added there
 * is covered by both.
 */
#include "gui/offline/OfflineAnswers.h"

#include "gui/offline/OfflinePresetLinks.h"
#include "gui/offline/TGainDialog.h"
#include "gui/offline/TLevelEnvelopeDialog.h"
#include "gui/offline/TNormalizerDialog.h"
#include "gui/offline/TPitchCorrectionDialog.h"
#include "gui/offline/TSampleRateDialog.h"
#include "gui/offline/TSilenceDialog.h"
#include "gui/offline/TTimeStretchingDialog.h"
#include "gui/waveview/WaveEditorServices.h"

namespace {

using TDialogs = std::map<EWaveToolDialog, std::function<void(QWidget*)>>;

// The dialogs offline processing has, by the editor's dialog request.
const TDialogs& OfflineDialogs()
{
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for both loops below.
  static const TDialogs dialogs = {
      {EWaveToolDialog::kGain, &ShowGainDialog},
      {EWaveToolDialog::kNormalizer, &ShowNormalizerDialog},
      {EWaveToolDialog::kTimeStretching, &ShowTimeStretchingDialog},
      {EWaveToolDialog::kSilence, &ShowSilenceDialog},
      {EWaveToolDialog::kLevelEnvelope, &ShowLevelEnvelopeDialog},
      {EWaveToolDialog::kPitchBend, &ShowPitchBendDialog},
      {EWaveToolDialog::kPitchCorrection, &ShowPitchCorrectionDialog},
  };
  return dialogs;
}

} // namespace

void InstallOfflineAnswers()
{
  RegisterOfflinePresetLinks();
  TWaveEditorServices& services = WaveEditorServices();
  for (const auto& [dialog, open] : OfflineDialogs())
    services.toolDialogs[dialog] = open;
  // The service passes a reference while the conversion takes a pointer, hence the small adapter.
  services.resampleDialog = [](QWidget* parent, TWave& document) { ConvertSampleRate(parent, &document); };
}

void RemoveOfflineAnswers()
{
  // Only the services are undone here; the preset links registered at installation stay.
  TWaveEditorServices& services = WaveEditorServices();
  for (const auto& entry : OfflineDialogs())
    services.toolDialogs.erase(entry.first);
  services.resampleDialog = nullptr;
}
