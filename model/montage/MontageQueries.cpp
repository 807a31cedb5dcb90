/*
 * Answers questions about a montage by walking its clips in list order, and works out times from
 * its sample rate and options. Clip ranges include their last frame, so the frame after a clip is
 * its end + 1. A search for one clip or edge that finds nothing gives null or -1.
 * SaveOrRestoreSelection and ComputeClipPauses also write to the clips: their marks, selection and
 * pauses.
 */
#include "model/montage/MontageQueries.h"

#include "model/audio/TMarker.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TMontage.h"

#include <algorithm>
#include <cmath>

namespace MontageQueries {

namespace {

// A negative type or track matches any.
bool Matches(const TClip& clip, int type, int track)
{
  return (type < 0 || clip.GetClipType() == type) && (track < 0 || clip.GetTrackIndex() == track);
}

frame_t MillisecondsToFrames(const TMontage& montage, qint32 milliseconds)
{
  // Multiplied before the division to lose as little as possible: 15 ms at 44100 Hz is 661.5, cut
  // to 661, where 44100 / 1000 taken first would give 660.
  return frame_t(milliseconds) * montage.GetSampleRate() / 1000;
}

bool IsLockedForMoves(const TClip& clip)
{
  return clip.HasFlag(TClip::kLocked) || clip.HasFlag(TClip::kTimeLocked);
}

} // namespace

QString FormatTime(const TMontage& montage, frame_t position, bool addRulerOffset)
{
  return montage.GetRulerFormat().FormatPosition(position, addRulerOffset);
}

QString FormatDuration(const TMontage& montage, frame_t length)
{
  return montage.GetRulerFormat().FormatLength(length);
}

frame_t GetDefaultFadeLength(const TMontage& montage, bool crossfade)
{
  const TMontageOptions& options = montage.GetOptions();
  return MillisecondsToFrames(montage, crossfade ? options.defaultCrossfadeInMs : options.defaultFadeInMs);
}

frame_t GetDefaultFadeOutLength(const TMontage& montage, bool crossfade)
{
  const TMontageOptions& options = montage.GetOptions();
  return MillisecondsToFrames(montage, crossfade ? options.defaultCrossfadeOutMs : options.defaultFadeOutMs);
}

frame_t GetDfmSamples(const TMontage& montage)
{
  // Rounded, unlike the fade lengths above: 18 ms at 44100 Hz is 793.8 and gives 794.
  return frame_t(std::llround(montage.GetOptions().appendGapMs * double(montage.GetSampleRate()) * 0.001));
}

qint64 SamplesToMilliseconds(const TMontage& montage, frame_t samples, qint64* remainder)
{
  // 100 samples at 44100 Hz are 100000 / 44100, so 2 ms with a remainder of 11800, counted in
  // units of 1 / 44100 ms.
  const qint64 scaled = samples * 1000;
  const qint64 rate = std::max(1, montage.GetSampleRate());
  if (remainder)
    *remainder = scaled % rate;
  return scaled / rate;
}

float SamplesToMillisecondsF(const TMontage& montage, frame_t samples)
{
  return float(samples * 1000.0 / std::max(1, montage.GetSampleRate()));
}

frame_t MoveTolerance(const TMontage& montage)
{
  // This is 20 ms: 882 frames at 44100 Hz.
  return montage.GetSampleRate() / 50;
}

int GetIntSettingOrDefault(const TMontage& montage)
{
  const qint32 override = montage.GetOptions().crossfadeModeOverride;
  // The montage's own option wins; one reserved value hands the choice to the global setting.
  return override == TMontageOptions::kCrossfadeModeGlobal ? MontageSettings().autoCrossfadeMode : override;
}

bool IsAutoCreateFadesEnabled(const TMontage& montage)
{
  const quint8 override = montage.GetOptions().autoCreateFadesOverride;
  return override == TMontageOptions::kAutoCreateFadesGlobal ? MontageSettings().autoCreateFades
                                                             : override != 0;
}

frame_t GetLengthWithMarkers(const TMontage& montage)
{
  const TMarkerSequence* markers = montage.GetMarkerSequence();
  // A last marker beyond the end extends the result; having none counts as -1 and so leaves the
  // montage's length.
  const TMarker* last = markers ? markers->At(markers->Count() - 1) : nullptr;
  return std::max(montage.GetLength(), last ? last->GetPosition() : frame_t(-1));
}

TClip* GetFirstSelectedClip(TMontage& montage, TClip* clip)
{
  // Without a selection the given clip counts only while the context menu is open. With one, the
  // given clip is preferred if it is selected, and otherwise the first selected clip in list order
  // is taken.
  if (montage.Selection().GetSelectionCount(-1) == 0)
    return montage.GetFlags().contextMenuOpen ? clip : nullptr;
  if (clip && clip->IsSelected())
    return clip;
  return GetAnySelectedClip(montage);
}

TClip* GetAnySelectedClip(TMontage& montage)
{
  if (montage.Selection().GetSelectionCount(-1) == 0)
    return nullptr;
  for (TClip* clip : montage.Clips())
    if (clip->IsSelected())
      return clip;
  return nullptr;
}

bool IsPictureOrTextClipSelected(TMontage& montage)
{
  if (montage.Selection().GetSelectionCount(-1) == 0)
    return false;
  for (const TClip* clip : montage.Clips()) {
    const EMediaType type = clip->GetMediaReference().GetMediaType();
    if (clip->IsSelected() && (type == EMediaType::kPicture || type == EMediaType::kText))
      return true;
  }
  return false;
}

void SaveOrRestoreSelection(TMontage& montage, bool save)
{
  // A save also clears the selection, so a second save before the restore would overwrite the
  // marks with nothing selected.
  for (TClip* clip : montage.Clips()) {
    if (save) {
      clip->Marks().areaSelection = clip->IsSelected();
      clip->Deselect();
    } else {
      clip->SetSelected(clip->GetMarks().areaSelection);
    }
  }
}

TClip* GetClipAt(const TMontage& montage, int type, frame_t time, int track, const TClip* excluded)
{
  // Both ends count as inside; where clips overlap, the earlier one in the list is returned.
  for (TClip* clip : montage.Clips())
    if (clip != excluded && Matches(*clip, type, track) && clip->GetClipStart() <= time &&
        time <= clip->GetClipEnd())
      return clip;
  return nullptr;
}

void ClipsAtTime(const TMontage& montage, frame_t time, QList<TClip*>& clips)
{
  for (TClip* clip : montage.Clips())
    if (clip->GetClipStart() <= time && time <= clip->GetClipEnd())
      clips.append(clip);
}

TClip* FindBestOverlappingClip(const TMontage& montage, int type, const TFrameRange& range, int track, int id,
                               int* count)
{
  TClip* best = nullptr;
  frame_t bestOverlap = -1;
  int overlapping = 0;
  for (TClip* clip : montage.Clips()) {
    if (!Matches(*clip, type, track))
      continue;
    // For a range of 100 to 199, a clip from 150 to 400 overlaps by 199 - 150 + 1 = 50 frames; 0
    // or less means they are apart.
    const frame_t overlap =
        std::min(range.last, clip->GetClipEnd()) - std::max(range.first, clip->GetClipStart()) + 1;
    if (overlap <= 0)
      continue;
    // An overlapping clip with the wanted id ends the search at once, however small its overlap,
    // and is reported as the only one.
    if (id != 0 && clip->GetId() == id) {
      if (count)
        *count = 1;
      return clip;
    }
    ++overlapping;
    if (overlap > bestOverlap) {
      best = clip;
      bestOverlap = overlap;
    }
  }
  if (count)
    *count = overlapping;
  return best;
}

TClip* FindNextClip(const TMontage& montage, int type, frame_t time, int track, int excludedTrack,
                    bool skipLocked, const TClip* excluded)
{
  TClip* best = nullptr;
  for (TClip* clip : montage.Clips()) {
    // A clip that starts exactly at the time qualifies, here and in FindPreviousClip, so a search
    // from a clip's own start needs that clip passed as excluded.
    if (clip == excluded || !Matches(*clip, type, track) || clip->GetTrackIndex() == excludedTrack ||
        (skipLocked && IsLockedForMoves(*clip)) || clip->GetClipStart() < time)
      continue;
    if (!best || clip->GetClipStart() < best->GetClipStart())
      best = clip;
  }
  return best;
}

TClip* FindPreviousClip(const TMontage& montage, int type, frame_t time, int track, int excludedTrack,
                        bool skipLocked, const TClip* excluded)
{
  TClip* best = nullptr;
  for (TClip* clip : montage.Clips()) {
    if (clip == excluded || !Matches(*clip, type, track) || clip->GetTrackIndex() == excludedTrack ||
        (skipLocked && IsLockedForMoves(*clip)) || clip->GetClipStart() > time)
      continue;
    if (!best || clip->GetClipStart() > best->GetClipStart())
      best = clip;
  }
  return best;
}

TClip* FindPrecedingNeighbour(const TMontage& montage, const TClip& clip)
{
  const bool interTrack = MontageSettings().interTrackCrossfading;
  TClip* best = nullptr;
  for (TClip* other : montage.Clips()) {
    const bool onTrack = other->GetTrackIndex() == clip.GetTrackIndex() ||
                         (interTrack && other->GetTrackIndex() == montage.GetFocusedTrack());
    // A neighbour starts earlier and overlaps or touches: for a clip starting at 1000, an end of
    // 999 qualifies and 998 doesn't.
    if (other == &clip || !onTrack || other->GetClipStart() >= clip.GetClipStart() ||
        other->GetClipEnd() < clip.GetClipStart() - 1)
      continue;
    // Of several, the one that ends first wins, as it reaches least far past the clip's start.
    if (!best || other->GetClipEnd() < best->GetClipEnd())
      best = other;
  }
  return best;
}

frame_t PreviousClipEdge(const TMontage& montage, int type, frame_t time)
{
  frame_t best = -1;
  for (const TClip* clip : montage.Clips()) {
    if (type >= 0 && clip->GetClipType() != type)
      continue;
    // The right edge is the frame after the clip: a clip from 100 to 199 has the edges 100 and
    // 200. Searching back from 200 gives 100, since an edge at the time itself doesn't count.
    for (const frame_t edge : {clip->GetClipStart(), clip->GetClipEnd() + 1})
      if (edge < time && edge > best)
        best = edge;
  }
  return best;
}

frame_t NextClipEdge(const TMontage& montage, int type, frame_t time)
{
  frame_t best = -1;
  for (const TClip* clip : montage.Clips()) {
    if (type >= 0 && clip->GetClipType() != type)
      continue;
    // best starts at -1, which a plain minimum would not leave, so the first edge is let in by a
    // test of its own.
    for (const frame_t edge : {clip->GetClipStart(), clip->GetClipEnd() + 1})
      if (edge > time && (best < 0 || edge < best))
        best = edge;
  }
  return best;
}

bool UsesMediaReference(const TMontage& montage, const TMediaReference& reference)
{
  for (const TClip* clip : montage.Clips())
    if (clip->GetMediaReference().IsSameMedia(reference))
      return true;
  return false;
}

QList<qint32> SelectedMarkerIds(const TMontage& montage)
{
  QList<qint32> ids;
  const TMarkerSequence* markers = montage.GetMarkerSequence();
  for (int i = 0; markers && i < markers->Count(); ++i)
    if (markers->At(i)->IsSelected())
      ids.append(markers->At(i)->GetUniqueId());
  return ids;
}

frame_t SourcePositionUnderCursor(const TMontage& montage, const TClip& clip)
{
  const TFrameRange& source = clip.GetSourceRange();
  if (montage.GetCursor() < clip.GetClipStart())
    return source.first;
  // With a clip start of 1000 and a source of 500 to 1499, a cursor at 1200 gives 700 and one past
  // the clip gives 1499.
  return std::min(source.first + (montage.GetCursor() - clip.GetClipStart()), source.last);
}

// The pause is the gap in frames before the clip, or the negated overlap when another clip covers
// its start; it is 0 when the clips just touch.
void ComputeClipPauses(TMontage& montage, bool allTracks)
{
  for (TClip* clip : montage.Clips()) {
    const frame_t start = clip->GetClipStart();
    const auto considered = [&](const TClip* other) {
      return other != clip && (allTracks || other->GetTrackIndex() == clip->GetTrackIndex());
    };
    bool touching = start <= 0;
    if (start > 0) {
      frame_t latestEnd = -1;
      bool any = false;
      for (const TClip* other : montage.Clips())
        if (considered(other) && other->GetClipStart() < start) {
          latestEnd = any ? std::max(latestEnd, other->GetClipEnd()) : other->GetClipEnd();
          any = true;
        }
      if (!any) {
        clip->SetPauseBefore(start);
        continue;
      }
      // For a start of 1000 and a latest end of 899 the pause is 100; an end of 999 leaves no gap
      // and goes on below.
      if (latestEnd < start - 1) {
        clip->SetPauseBefore(start - (latestEnd + 1));
        continue;
      }
      touching = true;
    }
    if (!touching)
      continue;
    frame_t smallest = -1;
    for (const TClip* other : montage.Clips()) {
      // Others that start at the same frame count too. A clip from 1000 to 1999 over one from 500
      // to 1099 overlaps by 100 and gets -100; of several overlaps the smallest is kept.
      if (!considered(other) || other->GetClipStart() > start || start > other->GetClipEnd())
        continue;
      const frame_t overlap =
          std::min(other->GetClipEnd(), clip->GetClipEnd()) - std::max(start, other->GetClipStart()) + 1;
      if (smallest < 0 || overlap < smallest)
        smallest = overlap;
    }
    clip->SetPauseBefore(smallest < 0 ? 0 : -smallest);
  }
}

} // namespace MontageQueries
