// What a montage takes from another montage (copies, templates), the
// one-time loading of its plug-ins, and the entry that adds audio files to
// it.

#include "framework/appkit/TScopedProgress.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <limits>

// Loads once per montage. A later call returns true straight away, even if the first one failed,
// so only the first result and the signal tell of a failure.
bool TMontage::_InstantiateEffects(bool canShowProgress)
{
  if (m_flags.pluginsInstantiated)
    return true;
  // Set before the loading starts, so a call that arrives while it is running does not load a
  // second time.
  m_flags.pluginsInstantiated = true;
  // Counts the same slots that the loops below load, those of audio clips, audio tracks and the
  // output, so that the progress can reach its end.
  int total = 0;
  for (const TClip* clip : m_clips)
    if (clip->GetClipType() == int(EMediaType::kAudio))
      total += clip->Slots().Count();
  for (const auto& track : m_tracks)
    if (track->IsAudio())
      total += track->Slots().Count();
  total += m_output.Slots().Count();
  // Shown only when loading lasts and the caller lets it show (never: a
  // delay no load reaches).
  TScopedProgress shown(total, QCoreApplication::translate("Montage", "Loading plug-ins"),
                        TScopedProgress::kNoCancel, canShowProgress ? 800 : std::numeric_limits<int>::max());
  QStringList failed;
  TDspUnit::TLoadProgress progress;
  // Holds a reference to the local progress display, so it must not be called after this method
  // returns.
  progress.report = [&shown](int counter, const QString& text) {
    shown.SetText(text);
    shown.Report(counter, 0);
  };
  // The loading call stands before "&& ok" in each line below, so one failure does not keep the
  // remaining effects from loading.
  bool ok = true;
  for (TClip* clip : m_clips)
    if (clip->GetClipType() == int(EMediaType::kAudio) && !clip->Slots().IsEmpty())
      ok = clip->InstantiateEffects(*this, true, &failed, &progress) && ok;
  for (const auto& track : m_tracks)
    if (track->IsAudio() && !track->Slots().IsEmpty())
      ok = track->InstantiateEffects(*this, true, &failed, &progress) && ok;
  if (!m_output.Slots().IsEmpty())
    ok = m_output.InstantiateEffects(*this, true, &failed, &progress) && ok;
  emit SignalPluginsAreInstantiated(!ok);
  return ok;
}

// Mode 0 only clears, mode 1 clears and then copies, and higher modes copy without the clearing
// step. Without options nothing is spared in that step.
void TMontage::ReplaceContent(const TMontage& source, int mode, const TClip* oneClip, bool keepMarkers,
                              bool rememberSource, const TMontageReplaceOptions* options,
                              bool keepTrackEffects, bool keepOutputEffects)
{
  QMutexLocker lock(GetMutex());
  if (rememberSource)
    m_sourceDocument = const_cast<TMontage*>(&source);
  // In modes below 2, track effects survive only if both this flag and options->keepEffects are
  // set, because the clearing step deletes them too. The output effects follow the same rule.
  if (!keepTrackEffects)
    for (const auto& track : m_tracks)
      track->Slots().DeleteAll();
  if (!keepOutputEffects)
    m_output.Slots().DeleteAll();
  if (mode < 2) {
    if (!options || !options->keepClips) {
      // The active clip pointer is dropped before the clips are deleted, so it never points to a
      // deleted one.
      InvalidateSelection();
      m_clips.DeleteAll();
      m_usedFiles.ReleaseAll();
      if (!(options && options->keepMarkers))
        m_markers = TMarkerSequence();
    } else if (!options->keepMarkers) {
      m_markers = TMarkerSequence();
    }
    m_properties.notes.clear();
    for (const auto& track : m_tracks) {
      if (!(options && options->keepEffects))
        track->Slots().DeleteAll();
      track->SetMute(false, false);
      track->SetSoloFlag(false);
    }
    if (!(options && options->keepEffects))
      m_output.Slots().DeleteAll();
    if (options) {
      m_properties.useOwnOutputFormat = options->useOwnOutputFormat;
    }
    if (mode == 0)
      return;
  }
  // Kept clips turn any mode into a full copy, which also skips the clearing of markers and notes
  // after the copy.
  if (options && options->keepClips)
    mode = kCopyAllClips;
  // Null keeps CopyClipsFrom from binding markers to the copies. Without options the markers are
  // passed on.
  TMarkerSequence* markers = options && !options->keepMarkers ? nullptr : &m_markers;
  InvalidateSelection();
  CopyClipsFrom(source, m_clips, this, markers, false, mode, oneClip, true, 0);
  if (mode != kCopyAllClips) {
    if (!keepMarkers)
      m_markers = TMarkerSequence();
    m_properties.notes.clear();
  }
  UpdateRangeFromClips();
}

// Appends copies to the destination list; a given oneClip overrides the mode. With shiftToOrigin
// the copies are moved as a block to the first track and frame 0.
void TMontage::CopyClipsFrom(const TMontage& source, TClipList& destination, TMontage* destinationMontage,
                             TMarkerSequence* destinationMarkers, bool shiftToOrigin, int mode,
                             const TClip* oneClip, bool rebindMarkers, int cloneOption)
{
  Q_UNUSED(cloneOption);
  // ReplaceContent calls this with the same mutex already held, so the mutex must let its own
  // thread lock it again.
  QMutexLocker lock(destinationMontage ? destinationMontage->GetMutex() : GetMutex());
  QList<TClip*> copied;
  QList<const TClip*> sources, copies;
  auto copy = [&](const TClip& clip) {
    TClip* made = clip.CopyForMontage(destinationMontage, false, nullptr);
    if (!made)
      return false;
    destination.Append(made);
    copied.append(made);
    // The two lists run in parallel: a source and its copy have the same position, which the
    // rebinding of markers relies on.
    sources.append(&clip);
    copies.append(made);
    return true;
  };
  if (oneClip) {
    copy(*oneClip);
  } else {
    const TClip* focused = source.GetFocusedClip();
    for (const TClip* clip : source.m_clips) {
      const bool take = mode == kCopyAllClips || (mode == kCopyFocusedClip && clip == focused) ||
                        (mode == kCopySelectedClips && clip->IsSelected());
      // The first clip that cannot be copied ends the loop; the copies made so far stay in the
      // destination.
      if (take && !copy(*clip))
        break;
    }
  }
  // The destination montage's markers that were bound to the copied clips
  // follow the copies.
  if (rebindMarkers && destinationMontage && destinationMarkers &&
      destinationMarkers == destinationMontage->GetMarkerSequence())
    RebindClipMarkersToCopies(*destinationMontage, sources, copies);
  if (!shiftToOrigin || copied.isEmpty())
    return;
  int firstTrack = copied.front()->GetTrackIndex();
  // Starts high so that the first clip's start replaces it.
  frame_t firstStart = 1000000000000000;
  for (const TClip* clip : copied) {
    firstTrack = std::min(firstTrack, clip->GetTrackIndex());
    firstStart = std::min(firstStart, clip->GetClipStart());
  }
  // Subtracting the same values from all copies keeps their distances and lengths: clips on tracks
  // 2 and 4 starting at 5000 and 8000 end up on tracks 0 and 2 at 0 and 3000.
  for (TClip* clip : copied) {
    clip->SetTrackIndex(clip->GetTrackIndex() - firstTrack);
    clip->SetPosition(TFrameRange(clip->GetClipStart() - firstStart, clip->GetClipEnd() - firstStart));
  }
}

TResult<bool> TMontage::AddFilesAt(const TFileNameList& files, frame_t position, int track,
                                   ERippleMode rippleMode, bool addAppendGap, bool suppressFades)
{
  // The leading colons pick the free function; without them the name would resolve to this method.
  return ::AddFilesAt(*this, files, position, track, rippleMode, addAppendGap, suppressFades);
}
