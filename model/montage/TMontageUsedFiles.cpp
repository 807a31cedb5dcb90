/*
 * Keeps the montage's list of used media entries in step with its clips and with media that may
 * close first. Clips name an entry by id; adding or acquiring raises its use count, and releasing
 * lowers it until the entry leaves the list. For an entry with a shared medium the montage is
 * connected to that medium's going signal, which leads to DetachMedium. The upkeep methods share
 * the entries' usedMark as scratch space and clear it before use. Release, detach and adapt take
 * the montage lock themselves; the other methods take none.
 */
#include "model/montage/TMontageUsedFiles.h"

#include "model/audio/TAbstractMedia.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageIds.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

// Order used by each binary search here; the list must stay ascending by id, or lower_bound misses
// entries.
bool ById(const std::unique_ptr<TUsedMediaFile>& entry, int id)
{
  return entry->GetId() < id;
}

} // namespace

TMontageUsedFiles::~TMontageUsedFiles()
{
  // The signal handlers capture this object, so they must be disconnected before it is gone, even
  // if the montage and the media live on.
  ReleaseAll();
}

TUsedMediaFile* TMontageUsedFiles::Find(int id) const
{
  // Both 0 and -1 stand for no entry.
  if (id == 0 || id == -1)
    return nullptr;
  // lower_bound gives the first id not below the one sought, so the id is checked again: with
  // entries 2, 5 and 9, looking for 6 lands on 9 and answers null.
  const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), id, ById);
  return at != m_entries.end() && (*at)->GetId() == id ? at->get() : nullptr;
}

int TMontageUsedFiles::AddUsedFile(const TMediaReference& reference)
{
  if (!reference.IsLinked())
    return 0;
  // The list is sorted by id, not by source, so finding the same source takes a walk through all
  // entries.
  for (const auto& entry : m_entries)
    if (entry->reference.IsSameMedia(reference)) {
      ++entry->useCount;
      return entry->GetId();
    }
  auto entry = std::make_unique<TUsedMediaFile>();
  entry->reference = reference;
  int id = NextMontageId(EMontageCounter::kUsedFile);
  // Entries read from a file bring their own ids, so the counter may hand out one that is already
  // taken; draw until one is free.
  while (Find(id))
    id = NextMontageId(EMontageCounter::kUsedFile);
  // The copied reference still carries the caller's id; the entry's own id must be set before
  // InsertRead sorts by it.
  entry->reference.SetId(id);
  entry->useCount = 1;
  if (entry->reference.HasSharedMedium()) {
    TAbstractMedia* medium = entry->reference.GetMedia();
    FollowMedium(*medium);
  }
  InsertRead(std::move(entry));
  return id;
}

void TMontageUsedFiles::InsertRead(std::unique_ptr<TUsedMediaFile> entry)
{
  const int id = entry->GetId();
  // Inserting at the lower bound keeps the order without sorting again: 7 goes between 5 and 9.
  m_entries.insert(std::lower_bound(m_entries.begin(), m_entries.end(), id, ById), std::move(entry));
}

TUsedMediaFile* TMontageUsedFiles::AcquireUsedFile(int id, bool)
{
  TUsedMediaFile* entry = Find(id);
  if (!entry)
    return nullptr;
  TAbstractMedia* medium = entry->reference.GetMedia();
  // An entry with no uses yet is not followed by this path until its first use; later uses find
  // the connection in place.
  if (entry->useCount == 0 && entry->reference.HasSharedMedium()) {
    FollowMedium(*medium);
  }
  ++entry->useCount;
  if (medium)
    medium->AddMediaUser();
  return entry;
}

void TMontageUsedFiles::ReleaseUsedFile(int id, bool montageClosing)
{
  QMutexLocker lock(m_montage.GetMutex());
  const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), id, ById);
  if (id == 0 || at == m_entries.end() || (*at)->GetId() != id)
    return;
  // This refers to the object the list owns, so nothing may touch it after the erase below.
  TUsedMediaFile& entry = **at;
  TAbstractMedia* medium = entry.reference.GetMedia();
  // A count of 2 drops to 1 and the entry stays; a count of 1 drops to 0 and the rest of the
  // method removes it.
  if (--entry.useCount > 0) {
    if (medium)
      medium->RemoveMediaUser();
    return;
  }
  // Disconnecting first keeps a going signal sent during the next steps from calling DetachMedium
  // on an entry that is being removed.
  if (entry.reference.HasSharedMedium()) {
    LeaveMedium(*medium);
  }
  Q_UNUSED(montageClosing); // a braced file's log entry is kept by the montage's life cycle
  if (medium)
    medium->RemoveMediaUser();
  entry.reference.Release();
  m_entries.erase(at);
}

void TMontageUsedFiles::DetachMedium(TAbstractMedia& medium)
{
  QMutexLocker lock(m_montage.GetMutex());
  // No stop at the first match: more than one entry may refer to the medium.
  for (const auto& entry : m_entries)
    if (entry->reference.HasSharedMedium() && entry->reference.GetMedia() == &medium) {
      LeaveMedium(medium);
      entry->reference.DetachMedium();
    }
  // Clips hold copies of their entry's reference, removed ones (kept for
  // undo) too.
  ForEachLiveClip(m_montage, [&medium](TClip& clip) {
    // Clips are matched by medium, not by entry id, so a clip whose id no longer finds an entry is
    // detached as well.
    if (clip.GetMediaReference().GetMedia() == &medium)
      clip.MediaReference().DetachMedium();
  });
}

void TMontageUsedFiles::FollowMedium(TAbstractMedia& medium)
{
  // Following a medium twice is following it once.
  LeaveMedium(medium);
  // Direct: the medium is destroyed right after it says it goes.
  QObject::connect(
      &medium.Changes(), &TMediaChanges::SignalGoing, &m_montage,
      [this](TAbstractMedia* going) {
        // Entries and clips let go first, so that whoever receives the change no longer finds the
        // medium through them. The change carries null because the medium is about to vanish.
        DetachMedium(*going);
        m_montage.Changes().PostMedium(nullptr);
      },
      Qt::DirectConnection);
}

void TMontageUsedFiles::LeaveMedium(TAbstractMedia& medium)
{
  // Cuts every connection from this medium's changes to the montage, whichever signal it serves,
  // not just the one FollowMedium makes.
  QObject::disconnect(&medium.Changes(), nullptr, &m_montage, nullptr);
}

void TMontageUsedFiles::ReleaseAll()
{
  for (const auto& entry : m_entries)
    if (entry->reference.HasSharedMedium())
      LeaveMedium(*entry->reference.GetMedia());
  m_entries.clear();
}

bool TMontageUsedFiles::UsesMediaReference(const TUsedMediaFile& entry) const
{
  // The id is what ties a clip to its entry, so clips are compared by id and not by source.
  for (const TClip* clip : m_montage.Clips())
    if (clip->GetMediaReference().GetId() == entry.GetId())
      return true;
  return false;
}

// --- upkeep -------------------------------------------------------------------

void TMontageUsedFiles::MarkUsedFiles()
{
  for (const auto& entry : m_entries)
    entry->usedMark = 0;
  // Stricter than the marking in PruneUnusedFiles: only audio clips count, and the entry must have
  // its shared medium now.
  for (const TClip* clip : m_montage.Clips()) {
    TUsedMediaFile* entry = Find(clip->GetMediaReference().GetId());
    if (entry && clip->GetClipType() == int(EMediaType::kAudio) && entry->reference.HasSharedMedium())
      entry->usedMark = 1;
  }
}

void TMontageUsedFiles::PruneUnusedFiles()
{
  for (const auto& entry : m_entries)
    entry->usedMark = 0;
  for (TClip* clip : m_montage.Clips()) {
    TMediaReference& reference = clip->MediaReference();
    TUsedMediaFile* entry = Find(reference.GetId());
    if (!entry) {
      // The clip names an entry that does not exist; 0 makes it name none, so it cannot match a
      // later entry that gets the same id.
      reference.SetId(0);
      continue;
    }
    // A file that is missing now (an unmounted drive) keeps its entry: the
    // clips keep naming it, and a later opening finds it again.
    if (entry->reference.HasSharedMedium() || entry->reference.GetFileDescription() ||
        reference.HasSharedMedium() || reference.GetFileDescription())
      entry->usedMark = 1;
    else
      reference.SetId(0);
  }
  // Runs from the back so that erasing does not shift entries still to be visited; with three
  // entries i takes 2, 1, 0, and the test before the decrement keeps the unsigned index from
  // wrapping.
  for (size_t i = m_entries.size(); i-- > 0;)
    if (!m_entries[i]->usedMark) {
      ReleaseEntryMedium(*m_entries[i]);
      m_entries.erase(m_entries.begin() + long(i));
    }
}

void TMontageUsedFiles::ReleaseEntryMedium(TUsedMediaFile& entry)
{
  // The medium is reached through the reference, so disconnecting has to come before the release.
  if (entry.reference.HasSharedMedium())
    LeaveMedium(*entry.reference.GetMedia());
  entry.reference.Release();
}

QList<QPair<int, int>> TMontageUsedFiles::MergeDuplicateMediaReferences()
{
  QList<QPair<int, int>> pairs;
  // Ids ascend, so the lowest id of a source is kept: entries 3, 7 and 9 of one source give the
  // pairs (7, 3) and (9, 3). After an erase j stays, since the next entry has moved into its
  // place.
  for (size_t i = 0; i < m_entries.size(); ++i)
    for (size_t j = i + 1; j < m_entries.size();) {
      if (!m_entries[j]->reference.IsSameMedia(m_entries[i]->reference)) {
        ++j;
        continue;
      }
      pairs.append({m_entries[j]->GetId(), m_entries[i]->GetId()});
      ReleaseEntryMedium(*m_entries[j]);
      m_entries.erase(m_entries.begin() + long(j));
    }
  return pairs;
}

void TMontageUsedFiles::CollectBackupFiles(QList<TFileName>& files) const
{
  // Marking changes only the scratch marks in the entries, which is why it is run from a const
  // method.
  const_cast<TMontageUsedFiles*>(this)->MarkUsedFiles();
  for (const auto& entry : m_entries) {
    if (!entry->usedMark)
      continue;
    TFileName primary;
    TFileName second;
    QString compact;
    entry->reference.ResolveFile(m_montage, TMediaReference::kResolveForOpening, primary, second,
                                 m_montage.GetFileName(), compact);
    if (!primary.IsEmpty())
      files.append(primary);
    if (!second.IsEmpty())
      files.append(second);
  }
}

void TMontageUsedFiles::DropRemovedClips()
{
  bool dropped = false;
  // Collected first, because removing a clip changes the list that is being walked.
  QList<TClip*> removed;
  for (TClip* clip : m_montage.Clips())
    if (clip->GetMarks().markedForRemoval)
      removed.append(clip);
  for (TClip* clip : removed) {
    m_montage.MarkChangedOutsideUndo();
    m_montage.InvalidateSelection();
    m_montage.Clips().Remove(clip);
    clip->DeleteSelf();
    dropped = true;
  }
  // Pruning comes last, when the removed clips no longer hold on to their entries.
  if (dropped)
    PruneUnusedFiles();
}

bool TMontageUsedFiles::AdaptClipsToMediaLength(TUsedMediaFile& entry, bool resize, bool notify)
{
  QMutexLocker lock(m_montage.GetMutex());
  QList<TClip*> users;
  for (TClip* clip : m_montage.Clips())
    if (clip->GetClipType() == int(EMediaType::kAudio) && clip->GetMediaReference().GetId() == entry.GetId())
      users.append(clip);
  bool result = false;
  TAbstractMedia* medium = entry.reference.GetMedia();
  if (entry.reference.GetMediaType() == EMediaType::kAudio && entry.reference.HasSharedMedium() && resize) {
    const frame_t length = medium->GetMediaLengthAtRate(m_montage.GetSampleRate());
    struct TResized
    {
      TClip* clip;
      frame_t oldLength;
      QList<TClip*> followers;
    };
    QList<TResized> resized;
    for (TClip* clip : users)
      if (clip->IsWholeFile() && clip->GetLength() != length)
        resized.append({clip, clip->GetLength(), {}});
    if (resized.isEmpty())
      return false;
    // Followers are gathered while all clips are at their old places. A clip with the same start
    // is not a follower.
    if (MontageSettings().autoRippleOnResizedMedia)
      for (TResized& one : resized)
        for (TClip* other : m_montage.Clips())
          if (other->GetClipStart() > one.clip->GetClipStart())
            one.followers.append(other);
    for (TResized& one : resized) {
      TClip& clip = *one.clip;
      // Ranges include their last frame: a length of 1000 gives the source range 0 to 999, and a
      // clip starting at 500 then ends at 1499.
      clip.SetSourceRange(TFrameRange(0, length - 1));
      clip.SetFadeReferenceRange(clip.GetSourceRange());
      clip.SetPosition(TFrameRange(clip.GetClipStart(), clip.GetClipStart() + length - 1));
      for (TEnvelope& envelope : clip.Envelopes())
        envelope.Resize(double(length), false, true);
      // A shorter medium could leave fades or the cue point beyond the clip's end, so they are
      // capped at the new length.
      clip.SetFadeInLengthValue(std::min(clip.GetFadeInLength(), length));
      clip.SetFadeOutLengthValue(std::min(clip.GetFadeOutLength(), length));
      clip.SetCuePoint(std::min(clip.GetCuePoint(), length));
    }
    // A second pass, so that a follower which was itself resized moves with its new end. Shifts
    // add up: if clips at 0 and 2000 each lose 200 frames, the one at 2000 moves by -200 and a
    // later clip by -400.
    for (const TResized& one : resized) {
      const frame_t delta = length - one.oldLength;
      for (TClip* follower : one.followers)
        follower->SetPosition(TFrameRange(follower->GetClipStart() + delta, follower->GetClipEnd() + delta));
    }
    result = true;
  }
  if (notify) {
    if (medium)
      medium->Changes().PostContentChanged();
    m_montage.Changes().PostMedium(medium);
    for (TClip* clip : users)
      m_montage.Changes().PostClip(EMontageChange::kClipAdaptedToMedium, *clip);
    m_montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
  }
  m_montage.UpdateRangeFromClips();
  return result;
}
