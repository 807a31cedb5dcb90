/*
 * Records changes to several clips as single undo steps of the montage. The steps for gains,
 * CD-Text and mutes hold one set of values and exchange it with the montage's, so one Swap serves
 * both undo and redo. Gains and CD-Text come in as new values, which the first Execute swaps in;
 * mutes are changed before the submission, and their step is handed the old ones. Deleted clips
 * wait inside their step, with any markers taken along, until Undo puts them back.
 */
#include "model/montage/ClipOperations.h"

#include "model/montage/ClipOperationTemplates.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

// Kept with the clip operations, which every program that edits clips
// links, so that these are registered in it too.
const TOperation::TTemplate kSplitAllTracksTemplate("TOP_SplitAllTracks", 8,
                                                    QT_TRANSLATE_NOOP("TOperation", "Split clips"));
// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves the literal as it is,
// so the template holds the untranslated text.
const TOperation::TTemplate kEraseRangeInAllTracksTemplate("TOP_EraseRangeInAllTracks", 8,
                                                           QT_TRANSLATE_NOOP("TOperation",
                                                                             "Erase range across tracks"));
const TOperation::TTemplate kSubstituteMediaInOneClipTemplate("TOp_SubstituteMediaInOneClip", 8,
                                                              QT_TRANSLATE_NOOP("TOperation",
                                                                                "Substitute source"));

namespace {

// Known to the history by name; no step of the program records them.
const TOperation::TTemplate kToggleClipLock("TOp_ToggleClipLock", 8,
                                            QT_TRANSLATE_NOOP("TOperation", "Change clip lock status"));
const TOperation::TTemplate kToggleClipPhase("TOp_ToggleClipPhase", 8,
                                             QT_TRANSLATE_NOOP("TOperation", "Invert clip audio phase"));
const TOperation::TTemplate kCutRangeInAllTracks("TOP_CutRangeInAllTracks", 8,
                                                 QT_TRANSLATE_NOOP("TOperation",
                                                                   "Delete range across tracks"));
const TOperation::TTemplate kAutoRenameClips("TOp_AutoRenameClips", 8,
                                             QT_TRANSLATE_NOOP("TOperation", "Rename clips"));
const TOperation::TTemplate kResizeAllSelectedClips("TOP_ResizeAllSelectedClips", 8,
                                                    QT_TRANSLATE_NOOP("TOperation", "Resize selected clips"));

const TOperation::TTemplate kAdjustMultiGain("TOp_AdjustMultiGain", 8,
                                             QT_TRANSLATE_NOOP("TOperation", "Meta Normalizing"));
const TOperation::TTemplate kChangeCdText("TOp_ChangeCdText", 10,
                                          QT_TRANSLATE_NOOP("TOperation", "Change CD-Text"));
const TOperation::TTemplate kDeleteClips("TOp_DeleteClips", 10,
                                         QT_TRANSLATE_NOOP("TOperation", "Delete Selected Clips"));
const TOperation::TTemplate kMuteClips("TOp_MuteClips", 8, QT_TRANSLATE_NOOP("TOperation", "Mute clip"));

// Ownership of the step passes to the montage here, so a caller must not count on the step
// afterwards unless the result says it was done.
TSubmitResult SubmitTo(TMontage& montage, std::unique_ptr<TOperation> operation)
{
  return montage.SubmitOperation(std::move(operation));
}

// Touches the mute bit alone; the clip's other flags, such as its locks, keep their values. Both
// callers hold the montage's mutex around it.
void SetMuted(TClip& clip, bool muted)
{
  clip.SetFlags(muted ? clip.GetFlags() | TClip::kMuted : clip.GetFlags() & ~TClip::kMuted);
}

} // namespace

// --- gains ---------------------------------------------------------------------------

TOp_AdjustMultiGain::TOp_AdjustMultiGain(TMontage& montage, const QList<QPair<TClip*, float>>& gains)
    : TSwapOperation(kAdjustMultiGain, &montage), m_montage(montage)
{
  // The pointers are needed only during construction; from here on a clip is known by its id.
  for (const auto& [clip, gain] : gains)
    m_gains.append({clip->GetId(), gain});
}

TSubmitResult TOp_AdjustMultiGain::Submit(TMontage& montage, const QList<QPair<TClip*, float>>& gains)
{
  // The constructor is private, so std::make_unique could not reach it and the step is created
  // with new inside the class.
  return SubmitTo(montage, std::unique_ptr<TOp_AdjustMultiGain>(new TOp_AdjustMultiGain(montage, gains)));
}

bool TOp_AdjustMultiGain::Execute(int notify)
{
  // The list holds the new gains at this point, so the first run is an ordinary swap and leaves
  // the old gains for undo.
  Swap(notify);
  return true;
}

void TOp_AdjustMultiGain::Swap(int notify)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    // The gain is bound by reference so that the exchange lands in the record: a clip at 1.0 with
    // 0.5 recorded ends at 0.5, with 1.0 kept for the next swap. The entry of a clip that is not
    // found keeps its value.
    for (auto& [id, gain] : m_gains)
      if (TClip* clip = m_montage.FindClipById(id)) {
        const float current = clip->GetGain();
        clip->SetGain(gain);
        gain = current;
      }
  }
  if (notify)
    m_montage.Changes().Post(EMontageChange::kClipGainsAdjusted);
}

// --- CD-Text -------------------------------------------------------------------------------

TOp_ChangeCdText::TOp_ChangeCdText(TMontage& montage, const QList<TCdTextInfo>& texts, bool cdTextEnabled)
    : TSwapOperation(kChangeCdText, &montage), m_montage(montage), m_texts(texts), m_enabled(cdTextEnabled)
{
}

TSubmitResult TOp_ChangeCdText::Submit(TMontage& montage, const QList<TCdTextInfo>& texts, bool cdTextEnabled)
{
  return SubmitTo(montage,
                  std::unique_ptr<TOp_ChangeCdText>(new TOp_ChangeCdText(montage, texts, cdTextEnabled)));
}

bool TOp_ChangeCdText::Execute(int notify)
{
  Swap(notify);
  return true;
}

void TOp_ChangeCdText::Swap(int notify)
{
  // Bound by reference, since each record must take over the owner's former text for the next
  // swap.
  for (TCdTextInfo& text : m_texts) {
    TCdTextInfo* own = nullptr;
    if (text.clipId == 0)
      own = &m_montage.CdData().album;
    else if (TClip* clip = m_montage.FindClipById(text.clipId))
      own = &clip->CdTrackInfo().cdText;
    if (!own)
      continue; // the clip is gone
    // Every field changes places but the owner keys: the record kept here
    // must find its owner again on undo, whatever key the owner's held.
    const int ownKey = own->clipId;
    const int keptKey = text.clipId;
    std::swap(*own, text);
    own->clipId = ownKey;
    text.clipId = keptKey;
  }
  // The montage's CD-Text switch belongs to the same step and changes places together with the
  // texts.
  std::swap(m_montage.CdData().cdTextEnabled, m_enabled);
  if (notify)
    m_montage.Changes().Post(EMontageChange::kCdTextEnabled);
}

// Both steps have run, so both hold old values, and the older step's are the ones from before the
// whole series. They win where both know a clip. If the text went from A to B to C, the older step
// holds A and this one B; the merged step must hold A, so that undo goes from C straight back to
// A.
bool TOp_ChangeCdText::MergeWithPreviousOperation(TOperation* previous)
{
  const auto& older = *static_cast<TOp_ChangeCdText*>(previous);
  for (const TCdTextInfo& text : older.m_texts) {
    auto same = std::find_if(m_texts.begin(), m_texts.end(),
                             [&](const TCdTextInfo& mine) { return mine.clipId == text.clipId; });
    if (same != m_texts.end())
      *same = text;
    else
      m_texts.append(text);
  }
  // The same holds for the switch: the older step knows its state from before both changes.
  m_enabled = older.m_enabled;
  return true;
}

// --- deleting ---------------------------------------------------------------------------

TOp_DeleteClips::TOp_DeleteClips(TMontage& montage, const QList<TClip*>& clips)
    : TOperation(kDeleteClips, &montage), m_montage(montage),
      m_fullClipAttachment(montage.GetOptions().fullClipAttachment)
{
  for (TClip* clip : clips)
    if (!clip->HasFlag(TClip::kLocked))
      m_deleting.append(clip);
  // The undo text names what goes: a locked clip of the list stays.
  m_count = int(m_deleting.size());
  // With three clips of which one is locked, m_count is 2 and m_lockedCount 1.
  m_lockedCount = int(clips.size()) - m_count;
}

// An empty list passes this check as well; Execute then answers false because there is nothing to
// delete. Two locked clips and no other give m_count 0 and m_lockedCount 2, hence the plural
// message.
TStatus TOp_DeleteClips::CheckAllowed() const
{
  // Some clips to delete, all of them locked: the user learns why nothing goes.
  if (m_count > 0 || m_lockedCount == 0)
    return {};
  return TError{
      m_lockedCount == 1
          ? QCoreApplication::translate("AudioMontage", "The clip is locked and cannot be deleted.")
          : QCoreApplication::translate("AudioMontage", "The clips are locked and cannot be deleted.")};
}

TSubmitResult TOp_DeleteClips::Submit(TMontage& montage, const QList<TClip*>& clips)
{
  return SubmitTo(montage, std::unique_ptr<TOp_DeleteClips>(new TOp_DeleteClips(montage, clips)));
}

QString TOp_DeleteClips::GetDetailedDescription() const
{
  return m_count == 1 ? QCoreApplication::translate("AudioMontage", "Delete clip")
                      : QCoreApplication::translate("AudioMontage", "Delete %1 clips").arg(m_count);
}

bool TOp_DeleteClips::Execute(int notify)
{
  // Redo comes through here too. It finds its clips because Undo refills m_deleting.
  if (m_deleting.isEmpty())
    return false;
  {
    QMutexLocker lock(m_montage.GetMutex());
    // The markers are taken while their clip still belongs to the montage, then the clip is
    // detached and handed to m_held, which keeps it for Undo.
    for (TClip* clip : m_deleting) {
      if (m_fullClipAttachment)
        TakeClipMarkers(m_montage, *clip, m_markers, false);
      m_montage.DetachClip(clip, false, false);
      m_held.Append(clip);
    }
    // From now on the clips are listed in m_held alone; Undo would otherwise append them to
    // m_deleting a second time.
    m_deleting.clear();
    ResolveClipMarkers(m_montage, notify, false);
    // The deleted clips may have formed the start or end of the montage, so its range is computed
    // again from those that remain.
    m_montage.UpdateRangeFromClips();
  }
  if (notify) {
    m_montage.Changes().Post(EMontageChange::kClipsRemoved);
    if (!m_markers.IsEmpty())
      m_montage.Changes().Post(EMontageChange::kMarkersRemoved);
  }
  return true;
}

void TOp_DeleteClips::Undo(int notify)
{
  // Remembered before the loop empties m_held, because this clip becomes the active one at the
  // end.
  TClip* first = m_held.First();
  {
    QMutexLocker lock(m_montage.GetMutex());
    m_montage.Selection().MarkDirty();
    // Each clip is taken out of m_held before it joins the montage's list, so it is in one list at
    // a time. Putting it into m_deleting as well prepares the next Redo.
    while (TClip* clip = m_held.First()) {
      m_held.Remove(clip);
      m_montage.Clips().Append(clip);
      clip->SetAttached(true);
      m_deleting.append(clip);
    }
    m_montage.InvalidateSelection();
  }
  // The markers come back after their clips are in the montage again, so that ResolveClipMarkers
  // below can find both.
  if (!m_markers.IsEmpty()) {
    MontageMarkers(m_montage).AbsorbMarkers(m_markers);
    if (notify)
      m_montage.Changes().Post(EMontageChange::kMarkersAdded);
  }
  ResolveClipMarkers(m_montage, notify, false);
  if (first)
    m_montage.SetActiveClip(first, true);
  m_montage.UpdateRangeFromClips();
  if (notify)
    m_montage.Changes().Post(EMontageChange::kClipsRemoved);
}

// This step takes over the older step's clips and markers, so one Undo brings back everything.
// Deleting two clips and then three gives a step that counts five.
bool TOp_DeleteClips::MergeWithPreviousOperation(TOperation* previous)
{
  auto& older = *static_cast<TOp_DeleteClips*>(previous);
  m_count += older.m_count;
  // The older step must be left without clips, since a step that is forgotten deletes the clips it
  // still holds.
  while (TClip* clip = older.m_held.First()) {
    older.m_held.Remove(clip);
    m_held.Append(clip);
  }
  m_markers.AbsorbMarkers(older.m_markers);
  return true;
}

// --- mutes ----------------------------------------------------------------------------------

TOp_MuteClips::TOp_MuteClips(TMontage& montage, const std::map<int, bool>& before)
    : TSwapOperation(kMuteClips, &montage), m_montage(montage), m_muted(before)
{
}

TSubmitResult TOp_MuteClips::Submit(TMontage& montage, const std::map<int, bool>& before)
{
  return SubmitTo(montage, std::unique_ptr<TOp_MuteClips>(new TOp_MuteClips(montage, before)));
}

// The mutes were set before the submission, so there is nothing left to change; swapping here
// would take them back.
bool TOp_MuteClips::Execute(int)
{
  m_montage.Changes().Post(EMontageChange::kClipsMuted);
  return true;
}

void TOp_MuteClips::Swap(int notify)
{
  // The values found now are gathered in a new map, which then replaces the record. A clip that is
  // gone gets no entry and drops out of the step.
  std::map<int, bool> current;
  {
    QMutexLocker lock(m_montage.GetMutex());
    for (const auto& [id, muted] : m_muted)
      if (TClip* clip = m_montage.FindClipById(id)) {
        current[id] = clip->HasFlag(TClip::kMuted);
        SetMuted(*clip, muted);
      }
  }
  m_muted = current;
  Execute(notify);
}

TSubmitResult ToggleMuteClips(TMontage& montage, TClip* clip)
{
  QList<TClip*> concerned;
  for (TClip* each : montage.Clips())
    if (each == clip || each->IsSelected())
      concerned.append(each);
  // One unmuted clip is enough to mute them all. With A muted and B not, the first call mutes both
  // and records A as muted and B as unmuted; a second call finds both muted and unmutes them.
  bool anyUnmuted = false;
  for (const TClip* each : concerned)
    anyUnmuted = anyUnmuted || !each->HasFlag(TClip::kMuted);
  std::map<int, bool> before;
  if (!concerned.isEmpty()) {
    QMutexLocker lock(montage.GetMutex());
    for (TClip* each : concerned) {
      // The old state has to be read before SetMuted overwrites it, as it is what undo restores.
      before[each->GetId()] = each->HasFlag(TClip::kMuted);
      SetMuted(*each, anyUnmuted);
    }
  }
  return TOp_MuteClips::Submit(montage, before);
}
