/*
 * Changes a montage's sample rate on command, through a dialog, and refuses with a message when
 * the montage belongs to another document.
 */
#include "gui/montage/TMontageDocumentCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"
#include "gui/offline/TSampleRateDialog.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

void TMontageDocumentCommands::_ActEditMontageAudioProperties(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  TMontage& montage = Montage();
  // Tested after IsExecuteContext, so the command stays available for a sub-montage and explains
  // itself when chosen.
  if (montage.GetOwnerDocument()) {
    ExclamMessage(
        QCoreApplication::translate("TMontageView", "These properties cannot be edited for a sub-montage."));
    return;
  }
  int rate = montage.GetSampleRate();
  if (TSampleRateDialog::AskSampleRate(
          View().window(), rate,
          QCoreApplication::translate("TMontageView", "Select for the New Audio Montage")))
    montage.ChangeSampleRate(rate);
}
