/*
 * Runs two montage analyses from their commands; when a registry is passed, it decides first
 * whether the command goes on.
 */
#include "gui/montage/TMontageAnalysisCommands.h"

#include "gui/analysis/AutoSplitClipCommand.h"
#include "gui/analysis/MontageMetaNormalizerCommand.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"

void TMontageAnalysisCommands::_ActMontageMetaNormalizer(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true, false))
    return;
  RunMontageMetaNormalizer(View().window(), Montage());
}

void TMontageAnalysisCommands::_ActAutoSplitClip(const TActionRegistry* registry)
{
  TClip* clip = TargetClip();
  // The clip may be null here, so the test below still guards a call made without a registry.
  if (registry && !registry->IsExecuteContext(CanAutoSplitClip(clip), false))
    return;
  if (clip)
    AutoSplitClipAtSilences(&View(), Montage(), *clip);
}
