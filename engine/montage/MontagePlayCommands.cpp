/*
 * Turns each wish to play into one call of StartPlayingDocument with a play kind, a start and a
 * length in frames. Audio clips go in as a range together with the clip itself; stills and plain
 * positions go in with length 0. The range update and the pause work on a playback that already
 * runs, from the position the montage reports.
 */
#include "engine/montage/MontagePlayCommands.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "model/audio/EMediaType.h"
#include "model/audio/EPlayKind.h"
#include "model/audio/TPlayRange.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <algorithm>

namespace {

bool IsStill(const TClip& clip)
{
  const auto type = EMediaType(clip.GetClipType());
  return type == EMediaType::kPicture || type == EMediaType::kText;
}

// The stream takes the clip to play alone as the caller's value.
void* AloneValue(const TClip& clip)
{
  return const_cast<TClip*>(&clip);
}

} // namespace

TStatus PlayClip(TMontage& montage, const TClip& clip, frame_t preRoll)
{
  const bool still = IsStill(clip);
  if (preRoll >= 0) {
    // A clip at 1000 with a pre-roll of 300 starts at 700; a clip at 100 starts at 0.
    const frame_t start = std::max<frame_t>(0, clip.GetClipStart() - preRoll);
    if (still)
      return StartPlayingDocument(montage, true, EPlayKind::kFromHintToEnd, start, 0);
    return StartPlayingDocument(montage, true, EPlayKind::kRange, start, clip.GetClipEnd() - start + 1,
                                nullptr, AloneValue(clip));
  }
  if (still)
    return StartPlayingDocument(montage, true, EPlayKind::kFromHintToEnd, clip.GetClipStart(), 0);
  return StartPlayingDocument(montage, true, EPlayKind::kRange, clip.GetClipStart(), clip.GetLength(),
                              nullptr, AloneValue(clip));
}

TStatus PlayClipSelection(TMontage& montage, const TClip& clip)
{
  if (!montage.HasSelection())
    return {};
  // Both ends are inclusive: a selection from 100 to 500 and a clip from 300 to 900 give 300 to
  // 500, which is 201 frames.
  const frame_t first = std::max(montage.GetSelectionStart(), clip.GetClipStart());
  const frame_t last = std::min(montage.GetSelectionEnd(), clip.GetClipEnd());
  if (last < first)
    return {};
  return StartPlayingDocument(montage, true, EPlayKind::kRange, first, last - first + 1, nullptr,
                              AloneValue(clip));
}

TStatus PlayFrom(TMontage& montage, frame_t position)
{
  return StartPlayingDocument(montage, true, EPlayKind::kDefault, position, 0);
}

void UpdatePlaybackForRange(TMontage& montage, const TPlayRange* range)
{
  if (!montage.IsBeingPlayed())
    return;
  // Nothing lies outside a null range, so range->start is read below only when a range was given.
  const auto outside = [range](frame_t position) {
    return range && (position < range->start || position > range->end);
  };
  // A position the new range leaves out moves first: the reader keeps its
  // place when the ranges change, and outside them it would end the
  // playback before a later move reached it.
  const bool movedFirst = outside(montage.GetPlaybackPosition());
  if (movedFirst)
    MovePlayingDocumentTo(montage, range->start);
  UpdatePlayingDocumentRange(montage, range);
  if (!movedFirst && outside(montage.GetPlaybackPosition()))
    MovePlayingDocumentTo(montage, range->start);
}

TPlaybackPause::TPlaybackPause(TMontage& montage) : m_montage(montage)
{
  // One call gives both the position and whether the montage plays, and it must come before the
  // stop.
  m_position = montage.GetPlaybackPosition(&m_wasPlaying);
  if (m_wasPlaying)
    montage.StopPlayback();
}

TPlaybackPause::~TPlaybackPause()
{
  if (!m_wasPlaying)
    return;
  TMontageOptions& options = m_montage.Options();
  // The option belongs to the montage, so its old value goes back after the start, whatever status
  // that returned.
  const bool reset = options.resetPluginsOnPlay;
  options.resetPluginsOnPlay = false;
  // A playback that cannot start again simply stays stopped.
  (void)PlayFrom(m_montage, m_position);
  options.resetPluginsOnPlay = reset;
}
