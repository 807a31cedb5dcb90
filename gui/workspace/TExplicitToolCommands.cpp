// The per-preset commands of the offline tools: each applies its preset
// file to the active audio file (nothing without one; a pitch preset then
// goes to the active montage's focused clip).
#include "gui/workspace/TExplicitToolCommands.h"

#include "engine/montage/ClipStretching.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/offline/ExplicitPresetCommands.h"
#include "gui/waveview/WaveEditorFunctions.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWaveSignaler.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"

namespace {

using TExplicitCommand = void (*)(QWidget*, TWave*, const QString&, int);

void RunExplicit(TMainWorkspace& window, const TActionRegistry* r, TExplicitCommand command)
{
  if (r && !r->IsExecuteContext(true))
    return;
  TWave* wave = TWaveSignaler::Instance().GetActiveWave();
  if (!wave)
    return;
  command(&window, wave, ExtractActionPresetFileName(r), GetActiveWaveDisplayType());
}

} // namespace

void TExplicitToolCommands::_ActExplicitGain(const TActionRegistry* r)
{
  RunExplicit(Window(), r, &ApplyGainPresetFile);
}

void TExplicitToolCommands::_ActExplicitNormalize(const TActionRegistry* r)
{
  RunExplicit(Window(), r, &ApplyNormalizerPresetFile);
}

void TExplicitToolCommands::_ActExplicitTimeStretch(const TActionRegistry* r)
{
  RunExplicit(Window(), r, &ExplicitTimeStretch);
}

void TExplicitToolCommands::_ActExplicitPitchCorrection(const TActionRegistry* r)
{
  // With a montage active and no audio file, the preset shifts the pitch of
  // the montage's focused clip in the background.
  if (!TWaveSignaler::Instance().GetActiveWave()) {
    if (TMontage* montage = TMontageSignaler::Instance().GetActiveMontage()) {
      if (r && !r->IsExecuteContext(true))
        return;
      OkElseShown(ShiftFocusedClipPitch(*montage, ExtractActionPresetFileName(r)));
      return;
    }
  }
  RunExplicit(Window(), r, &ApplyPitchCorrectionPresetFile);
}

void TExplicitToolCommands::_ActExplicitPitchBend(const TActionRegistry* r)
{
  RunExplicit(Window(), r, &ApplyPitchBendPresetFile);
}

void TExplicitToolCommands::_ActExplicitLevelEnvelope(const TActionRegistry* r)
{
  RunExplicit(Window(), r, &ApplyLevelEnvelopePresetFile);
}

void TExplicitToolCommands::_ActExplicitSilence(const TActionRegistry* r)
{
  RunExplicit(Window(), r, &ApplySilencePresetFile);
}
