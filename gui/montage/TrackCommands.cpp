/*
 * Checks a track command against the montage's present state, then submits an undoable operation
 * or sets the track record directly. PairRole tells add, move and delete where a mid/side pair
 * lies, the side track directly below its mid, so they can step over both tracks or take both.
 * Add, move, mute, routing and delete return what DoneElseShown makes of the submitted operation;
 * solo, lock and fold write to the record and submit nothing.
 */
#include "gui/montage/TrackCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/montage/MontagePrompts.h"
#include "model/montage/TMontage.h"
#include "model/montage/TrackOperations.h"

#include <QCoreApplication>

namespace {

constexpr int kMidTrack = 4;
constexpr int kSideTrack = 5;

const TOperation::TTemplate kDeleteTracks("s_DeleteTracks", 8,
                                          QT_TRANSLATE_NOOP("TOperation", "Delete Track"));

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Gives 0 when GetTrack finds no record, the same answer as for a track without a link.
int PairRole(const TMontage& montage, int track)
{
  const TAudioTrack* record = montage.GetTrack(track);
  return record ? record->GetPairLink() : 0;
}

// An empty track passes without a question, since the dialog is reached only when the clip count
// is not 0.
bool AskAboutClips(const TMontage& montage, int track)
{
  return montage.CountClipsOnTrack(track) == 0 ||
         OkCancel(MontageText("There are some clips on this track. Are you sure you want to delete it?"));
}

} // namespace

bool AddTrack(TMontage& montage, int channels, bool before)
{
  int reference = std::max(0, montage.GetFocusedTrack());
  // With the focus on the side track of a pair at 2 and 3, the reference becomes 2, so the new
  // track goes to 2 or 4 and does not split the pair.
  if (PairRole(montage, reference) == kSideTrack && reference > 0)
    --reference;
  int position = reference;
  if (!before)
    position = reference + (PairRole(montage, reference) == kMidTrack ? 2 : 1);
  // In a montage without tracks the reference is 0 and the position 1; the limit brings it back to
  // 0.
  position = std::min(position, montage.GetTrackCount());
  return DoneElseShown(TOp_InsertNewTrack::Submit(montage, position, channels, EMediaType::kAudio,
                                                  TAudioTrack::kDefaultDispatch));
}

// The last audio track is refused, while a track that is not audio can go whatever the count.
bool CanDeleteTrack(const TMontage& montage, int track)
{
  const TAudioTrack* record = montage.GetTrack(track);
  return record && (!record->IsAudio() || montage.AudioTrackCount(EMediaType::kAudio) > 1);
}

bool DeleteTrack(TMontage& montage, int track)
{
  if (!CanDeleteTrack(montage, track) || PromptUnlockTrack(&montage, track))
    return false;
  const int role = PairRole(montage, track);
  if (role != kMidTrack && role != kSideTrack) {
    if (!AskAboutClips(montage, track))
      return false;
    return DoneElseShown(TOp_DeleteTrack::Submit(montage, track));
  }
  const int mid = role == kSideTrack ? track - 1 : track;
  // Both tracks are asked about before recording starts, so a refusal leaves no macro open and
  // nothing deleted.
  if (!AskAboutClips(montage, mid) || !AskAboutClips(montage, mid + 1))
    return false;
  montage.StartMacroRecording(kDeleteTracks);
  bool done = true;
  // The pair is then tracks 0 and 1. Inserting at 2 first keeps their indices valid and the
  // montage from running empty.
  if (montage.GetTrackCount() == 2)
    done = DoneElseShown(
        TOp_InsertNewTrack::Submit(montage, 2, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch));
  done = done && DoneElseShown(TOp_DeleteTrack::Submit(montage, mid));
  // The same index again: once the mid track is gone, the side track has moved up into its place.
  done = done && DoneElseShown(TOp_DeleteTrack::Submit(montage, mid));
  return montage.ValidateMacroRecording(done);
}

bool CanMoveTrack(const TMontage& montage, int track, bool up)
{
  if (!montage.GetTrack(track) || PairRole(montage, track) != 0)
    return false;
  return up ? track >= 1 : track < montage.GetTrackCount() - 1;
}

bool MoveTrack(TMontage& montage, int track, bool up)
{
  if (!CanMoveTrack(montage, track, up))
    return false;
  // With a pair at 1 and 2, track 3 moving up lands on 1 and track 0 moving down lands on 2.
  int to = up ? track - 1 : track + 1;
  if (up && PairRole(montage, to) == kSideTrack)
    to = track - 2;
  else if (!up && PairRole(montage, to) == kMidTrack)
    to = track + 2;
  to = std::clamp(to, 0, montage.GetTrackCount() - 1);
  if (!DoneElseShown(TOp_MoveTrack::Submit(montage, track, to)))
    return false;
  montage.SetFocusedTrack(to);
  return true;
}

bool SetTrackMute(TMontage& montage, int track, bool mute)
{
  TAudioTrack* record = montage.GetTrack(track);
  if (!record || !record->IsAudio() || record->IsMuted() == mute)
    return false;
  // Read before SetMute, because the operation is given the earlier mute states while the record
  // already holds the new one.
  const QList<bool> before = MutedTracks(montage);
  // The mute differs from the track's (tested above), so it changes.
  (void)record->SetMute(mute, true);
  return DoneElseShown(TOp_MuteTracks::Submit(montage, before));
}

bool ToggleTrackMute(TMontage& montage, int track)
{
  const TAudioTrack* record = montage.GetTrack(track);
  return record && SetTrackMute(montage, track, !record->IsMuted());
}

void ToggleTrackSolo(TMontage& montage, int track)
{
  if (TAudioTrack* record = montage.GetTrack(track); record && record->IsAudio())
    record->SetSolo(!record->IsSolo());
}

bool SetTrackRouting(TMontage& montage, int track, int mode)
{
  return DoneElseShown(TOp_ChangeTrackMode::Submit(montage, track, mode));
}

void ToggleTrackLock(TMontage& montage, int track)
{
  if (TAudioTrack* record = montage.GetTrack(track))
    record->SetLocked(!record->IsLocked());
}

bool SetTrackFolded(TMontage& montage, int track, bool folded)
{
  TAudioTrack* record = montage.GetTrack(track);
  if (!record || record->IsFolded() == folded)
    return false;
  if (folded && montage.GetTrackCount() == 1) {
    InfoMessage(MontageText("The montage only has one track: it cannot be folded."));
    return false;
  }
  // The track itself counts as folded here. With 0 and 2 folded, folding 1 opens 2; folding the
  // bottom track opens the one above, which exists because a one-track montage has returned
  // already.
  if (folded) {
    bool othersFolded = true;
    for (int i = 0; i < montage.GetTrackCount(); ++i)
      othersFolded = othersFolded && (i == track || montage.GetTrack(i)->IsFolded());
    if (othersFolded) {
      // One track stays open: the nearest below, else above.
      const int neighbour = track + 1 < montage.GetTrackCount() ? track + 1 : track - 1;
      montage.GetTrack(neighbour)->SetFolded(false);
    }
  }
  record->SetFolded(folded);
  return true;
}
