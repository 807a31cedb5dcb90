/*
 * Runs the CD data commands on the view's montage. Each slot works out whether it applies, hands
 * that to the registry's IsExecuteContext and goes on when the answer is true; a null registry
 * skips the question. Nothing before that call changes the montage, so a false answer leaves it
 * untouched. The renames are recorded as one macro, while the ISRC import reads its whole file
 * before it touches a track.
 */
#include "gui/montage/TMontageCdCommands.h"

#include "foundation/core/TFile.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/FileChoiceDialog.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/MontageCdEditing.h"
#include "gui/montage/TMontageView.h"
#include "model/cd/CdTrackList.h"
#include "model/cd/IsrcList.h"
#include "model/montage/ClipPropertyOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

const TOperation::TTemplate kRenameCdTracks("s_renameCdTracksAsCdText", 8, "Rename CD Tracks as CD Text");

constexpr int kAudioCdMode = 0;

} // namespace

void TMontageCdCommands::_ActEditCdText(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(Montage().GetOptions().montageMode == kAudioCdMode))
    return;
  EditCdText(&View(), Montage(), -1); // it shows a refused step; the command ends either way
}

void TMontageCdCommands::_ActEditEan(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  SetUpcEan(&View(), Montage());
}

void TMontageCdCommands::_ActRenameCdTrackAsCdText(const TActionRegistry* registry)
{
  // Holds ids instead of clip pointers, as each clip is looked up again before its rename. Tracks
  // with an empty title or a title equal to the name are left out, so an empty list also means
  // there is nothing to do.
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
      if (const TSubmitResult result =
              TOp_RenameClip::Submit(montage, *clip, clip->GetCdTrackInfo().cdText.texts[0]);
          !result) {
        // One refused rename takes back the others.
        montage.ValidateMacroRecording(false);
        DoneElseShown(result);
        return;
      }
  montage.ValidateMacroRecording();
}

void TMontageCdCommands::_ActImportIsrc(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(!CollectCdTracks(Montage()).isEmpty()))
    return;
  TFileChoice choice;
  choice.title = QCoreApplication::translate("Cd", "Import ISRC Codes from Text File");
  choice.filters << QCoreApplication::translate("Cd", "Text Files (*.txt)")
                 << QCoreApplication::translate("Cd", "All Files (*)");
  const QStringList chosen = ChooseFilesInDialog(choice);
  // An empty list means that no file was chosen, which needs no message.
  if (chosen.isEmpty())
    return;
  const TFileName file(chosen.first());
  if (!TFile::Exist(file, TFile::kFileOnly)) {
    StopMessage(QCoreApplication::translate("Cd", "The file cannot be read.%1")
                    .arg(QStringLiteral("\n\n") + file.FormatForMessage()));
    return;
  }
  // The result holds either the codes or an error text, and an error ends the command before a
  // track has changed.
  TResult<QList<QByteArray>> codes = ReadIsrcList(TFile::LoadFileBA(file), file);
  if (!codes) {
    StopMessage(codes.Error().text);
    return;
  }
  (void)ApplyIsrcList(Montage(), codes.Value()); // the tracks show what changed
}
