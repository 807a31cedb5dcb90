// The per-preset commands of the offline tools: each applies its preset
// file to the active audio file (nothing without one).
#include "framework/appkit/TActionRegistry.h"
#include "gui/offline/ExplicitPresetCommands.h"
#include "gui/waveview/WaveEditorFunctions.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWaveSignaler.h"

namespace {

// Shared body of the commands below, which differ only in the tool they pass. With a registry,
// IsExecuteContext decides whether the call goes on; a null registry skips that check and runs the
// tool directly.
void RunExplicit(TMainWorkspace& window, const TActionRegistry* r, EExplicitTool tool)
{
  if (r && !r->IsExecuteContext(true))
    return;
  TWave* wave = TWaveSignaler::Instance().GetActiveWave();
  // The check above is given true whether or not an audio file is active, so the command can get
  // this far without one.
  if (!wave)
    return;
  // The preset is taken from the action being run, so one handler per tool serves all of that
  // tool's presets.
  ApplyPresetFile(tool, &window, wave, CurrentActionPresetFileName(r), GetActiveWaveDisplayType());
}

} // namespace

void TMainWorkspace::_ActExplicitGain(const TActionRegistry* r)
{
  RunExplicit(*this, r, EExplicitTool::kGain);
}

void TMainWorkspace::_ActExplicitNormalize(const TActionRegistry* r)
{
  RunExplicit(*this, r, EExplicitTool::kNormalizer);
}

void TMainWorkspace::_ActExplicitTimeStretch(const TActionRegistry* r)
{
  RunExplicit(*this, r, EExplicitTool::kTimeStretch);
}

void TMainWorkspace::_ActExplicitPitchCorrection(const TActionRegistry* r)
{
  RunExplicit(*this, r, EExplicitTool::kPitchCorrection);
}

void TMainWorkspace::_ActExplicitPitchBend(const TActionRegistry* r)
{
  RunExplicit(*this, r, EExplicitTool::kPitchBend);
}

void TMainWorkspace::_ActExplicitLevelEnvelope(const TActionRegistry* r)
{
  RunExplicit(*this, r, EExplicitTool::kLevelEnvelope);
}
