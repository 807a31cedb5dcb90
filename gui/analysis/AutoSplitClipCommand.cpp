/*
 * Runs the split command from dialog to result: the dialog edits the global preset, the effects
 * question follows, then the engine splits the clip while a progress display is polled for
 * cancelling.
 */
#include "gui/analysis/AutoSplitClipCommand.h"

#include "engine/analysis/AutoSplit.h"
#include "engine/analysis/TAutoSplitConfig.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedProgress.h"
#include "gui/analysis/TAutoSplitClipDialog.h"
#include "gui/appkit/AutoScrollSuppression.h"
#include "gui/appkit/ModalRunner.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

constexpr qint64 kProgressSteps = 1000;

// Scales the fraction to whole steps, so 0.25 reports 250 of 1000. The user pointer must be the
// TScopedProgress of the running command; false tells the split that the user has cancelled.
bool ReportProgress(void* user, qint64, qint64, double fraction)
{
  auto& progress = *static_cast<TScopedProgress*>(user);
  progress.Report(qint64(fraction * kProgressSteps), 1);
  return !progress.IsCancelled();
}

QString Tr(const char* text)
{
  return QCoreApplication::translate("AutoSplit", text);
}

} // namespace

bool CanAutoSplitClip(const TClip* clip)
{
  return clip && clip->GetClipType() == int(EMediaType::kAudio) && ClipSourceDocument(*clip);
}

bool ConfirmClipEffectsLoss(const TClip& clip)
{
  if (clip.Slots().CountOccupiedPluginSlots() == 0)
    return true;
  return OkCancel(
      Tr("This clip uses effects (\"%1\"). The resulting clips will not inherit these effects.\n\n"
         "Do you want to proceed?")
          .arg(clip.GetDisplayName(0)));
}

void AutoSplitClipAtSilences(QWidget* parent, TMontage& montage, TClip& clip)
{
  if (!CanAutoSplitClip(&clip))
    return;
  TAutoSplitConfig& preset = TAutoSplitConfig::Global();
  {
    TAutoSplitClipDialog dialog(parent, preset);
    if (RunModalDialog(dialog) != QDialog::Accepted)
      return;
  }
  // Asked before the analysis, so a refusal leaves the clip unsplit.
  if (!ConfirmClipEffectsLoss(clip))
    return;
  TScopedProgress progress(kProgressSteps, Tr("Analyzing File"));
  // The lambda limits the scroll suppression to the split: it has ended before a message below
  // opens.
  const TResult<EAutoSplitOutcome> split = [&] {
    // The pieces replace the clip in one go: the views stay where they are.
    const TScopedAutoScrollSuppression keepViews;
    return SplitClipAtSilences(montage, clip, preset, &ReportProgress, &progress);
  }();
  if (!split) {
    // A silent error ends the command without a message.
    if (!split.Error().IsSilent())
      StopMessage(split.Error().text);
    return;
  }
  if (split.Value() == EAutoSplitOutcome::kNoSilence)
    InfoMessage(Tr("No silence long enough has been detected: no splitting has occurred."));
}
