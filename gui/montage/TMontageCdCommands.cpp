#include "gui/montage/TMontageCdCommands.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/MontageCdEditing.h"
#include "gui/montage/TMontageView.h"
#include "model/cd/CdTrackList.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

namespace {

const TOperation::TTemplate kRenameCdTracks("s_renameCdTracksAsCdText", 8, "Rename CD Tracks as CD Text");

constexpr int kAudioCdMode = 0;

} // namespace

void TMontageCdCommands::_ActEditCdText(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(Montage().GetOptions().montageMode == kAudioCdMode))
    return;
  (void)EditCdText(&View(), Montage(), -1); // the command leaves it there either way
}

void TMontageCdCommands::_ActEditEan(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  SetUpcEan(&View(), Montage());
}

void TMontageCdCommands::_ActRenameCdTrackAsCdText(const TActionRegistry* registry)
{
  QList<int> renamed;
  for (const TCdTrackSpan& track : CollectCdTracks(Montage())) {
    const QString& title = track.clip->GetCdTrackInfo().cdText.texts[0];
    if (!title.isEmpty() && title != track.clip->GetName())
      renamed << track.clip->GetId();
  }
  if (registry && !registry->IsExecuteContext(!renamed.isEmpty()))
    return;
  TMontage& montage = Montage();
  montage.StartMacroRecording(kRenameCdTracks);
  for (int id : std::as_const(renamed))
    if (TClip* clip = montage.FindClipById(id))
      // False only when the name is already that, which leaves nothing to do.
      (void)TOp_RenameClip::Submit(montage, *clip, clip->GetCdTrackInfo().cdText.texts[0]);
  montage.ValidateMacroRecording();
}
