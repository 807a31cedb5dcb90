/*
 * Puts chosen or dropped files into a montage, either at once after a file dialog or on a later
 * turn of the event loop. A delayed request waits in g_pending, the single slot shared by
 * AddFilesToMontageLater and the zero-delay timer that calls RunPending. Both ways end in
 * ShowInsertionResult, which shows errors and warnings and reduces the result to whether anything
 * was inserted.
 */
#include "gui/montage/LaterFileInsertion.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/FileChoiceDialog.h"
#include "model/montage/IMontage.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

struct TPendingFiles
{
  QPointer<IMontage> montage;
  TFileNameList files;
  frame_t position = 0;
  int track = -1;
  ERippleMode rippleMode = ERippleMode::kOff;
  bool addAppendGap = false;
  bool suppressFades = false;
};
TPendingFiles g_pending;

void RunPending()
{
  // The slot is emptied before the insertion starts, so a request made while files are being added
  // or a message is open counts as new and starts its own timer.
  const TPendingFiles pending = std::exchange(g_pending, TPendingFiles());
  if (pending.montage && !pending.files.isEmpty())
    ShowInsertionResult(pending.montage->AddFilesAt(pending.files, pending.position, pending.track,
                                                    pending.rippleMode, pending.addAppendGap,
                                                    pending.suppressFades));
}

} // namespace

bool ShowInsertionResult(const TResult<bool>& result)
{
  // A failed result still has its warnings shown, and a success that carries false also answers
  // false.
  if (!result)
    ShowError(result.Error());
  ShowWarnings(result.Warnings());
  return result && result.Value();
}

void AddFilesToMontageLater(IMontage& montage, const TFileNameList& files, frame_t position, int track,
                            ERippleMode rippleMode, bool addAppendGap, bool suppressFades)
{
  // Read before the slot is overwritten: of two requests within one event, the second replaces the
  // first one's data but finds the timer already started, so only one insertion runs.
  const bool queued = !g_pending.files.isEmpty();
  g_pending = {&montage, files, position, track, rippleMode, addAppendGap, suppressFades};
  if (!queued)
    QTimer::singleShot(0, &RunPending);
}

bool LetUserAddFilesAt(TMontage& montage, frame_t position, int track, bool montageFiles)
{
  const TAudioTrack* target = montage.GetTrack(track);
  if (!target || target->GetMediaType() != EMediaType::kAudio)
    return false;
  TFileChoice choice;
  choice.mode = TFileChoice::EMode::kOpenMultiple;
  choice.title = QCoreApplication::translate("AudioMontage", "Select file(s)");
  choice.folder = montage.GetPath();
  if (montageFiles)
    choice.filters << QCoreApplication::translate("AudioMontage", "Audio Montage (*.mon)");
  else
    choice.filters << QCoreApplication::translate("AudioMontage",
                                                  "Audio Files (*.wav *.aif *.aiff *.flac *.mp3 *.ogg)")
                   << QCoreApplication::translate("AudioMontage", "All Files (*)");
  const QStringList chosen = ChooseFilesInDialog(choice);
  if (chosen.isEmpty())
    return false;
  // The mixdown of a montage is one clip: it cannot be split over a pair.
  if (montageFiles && target->GetPairLink() != 0)
    return ShowInsertionResult(TError{QCoreApplication::translate(
        "AudioMontage", "Audio montages cannot be inserted on a linked track pair.")});
  TFileNameList files;
  for (const QString& name : chosen)
    files << TFileName(name);
  return ShowInsertionResult(
      AddFilesAt(montage, files, position, track, montage.GetRippleMode(), false, false));
}
