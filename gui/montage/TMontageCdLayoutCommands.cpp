/*
 * Hands the montage to the conformity check, the pauses dialog or the CD writer, once the registry
 * lets the slot run; a null registry skips that question.
 */
#include "gui/montage/TMontageCdLayoutCommands.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/cd/RedBookCheckCommand.h"
#include "gui/cd/TAdjustCdPausesDialog.h"
#include "gui/cd/write/WriteAudioCdCommand.h"
#include "gui/montage/TMontageView.h"

void TMontageCdLayoutCommands::_ActCheckCd(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true, false))
    return;
  // The command's answer is what the check shows the user.
  (void)CheckRedBook(Montage(), 0, true, true, true);
}

void TMontageCdLayoutCommands::_ActCdWizardMin(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true, false))
    return;
  // Cancel changes nothing, which needs no answer.
  (void)ShowAdjustCdPausesDialog(&View(), Montage());
}

void TMontageCdLayoutCommands::_ActWriteAudioCd(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true, false))
    return;
  // Here the check's answer counts, unlike in _ActCheckCd: a montage that fails it never reaches
  // WriteAudioCd.
  if (CheckRedBook(Montage(), 0, false, true, true))
    WriteAudioCd(&View(), Montage());
}
