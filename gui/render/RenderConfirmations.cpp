/*
 * Asks the user before a rendering whenever a bypass state or a running job would make the result
 * surprising. Each function tests its condition first and answers true without showing a box when
 * the condition does not hold. Otherwise the answer to the continue/cancel box is the result, so
 * callers can join the functions with && and stop at the first refusal.
 */
#include "gui/render/RenderConfirmations.h"

#include "engine/master/TMasterSection.h"
#include "engine/render/TAudioQueueController.h"
#include "engine/render/TRenderOptions.h"
#include "framework/appkit/TMessageBox.h"
#include "model/audio/TAudioObject.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Render", text);
}

bool HasBypassedPlugins()
{
  // Without a global master section nothing counts as bypassed.
  const TMasterSection* master = TMasterSection::Global();
  return master && master->GetEffectPanelState() == TMasterSection::kPanelBypassed;
}

} // namespace

bool ConfirmMasterSectionBypass()
{
  if (!HasBypassedPlugins())
    return true;
  return ContinueCancel(Tr("Some Master Section plug-ins are bypassed. They will not be used."));
}

bool ConfirmBypassedPluginsOption(const TRenderOptions& options)
{
  // Skipping the whole master section leaves the option without effect, so nothing is asked then.
  if (options.skipMasterSection || !options.excludeBypassedPlugins || !HasBypassedPlugins())
    return true;
  return ContinueCancel(
      Tr("The option \"%1\" is activated.").arg(Tr("Exclude Master Section Bypassed Plug-ins")),
      TMessageOption("BypassedPlugins"));
}

bool ConfirmRenderAgain(const TAudioObject& document)
{
  if (!ExistAudioQueuerControllerFor(document.GetId()))
    return true;
  return ContinueCancel(
      Tr("The current file is being rendered.\nConfirm that you want to start a new rendering."),
      TMessageOption("RenderAgain"));
}

bool ConfirmMontageBypass(const TMontage* montage)
{
  if (!montage || !montage->GetOptions().allPluginsBypassed)
    return true;
  return ContinueCancel(Tr("The Audio Montage is set to bypass all plug-ins."));
}
