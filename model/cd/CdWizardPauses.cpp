/*
 * Moves the clips first and registers the move afterwards: the old positions are saved, the audio
 * clips are shifted in start order under the montage's mutex, and MoveClips then gets the saved
 * positions. If it refuses, the clips are put back from a copy. Pauses come from CollectCdTracks,
 * so they are measured between frame boundaries.
 */
#include "model/cd/CdWizardPauses.h"

#include "model/cd/CdTrackList.h"
#include "model/montage/ClipMoveOperations.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

#include <cmath>

namespace {

frame_t FloorMod(frame_t value, frame_t g)
{
  if (g <= 0)
    return 0;
  const frame_t r = value % g;
  return r < 0 ? r + g : r;
}

// The pause a track is to get, at least one second.
frame_t WantedPause(const TCdWizardSettings& settings, qint32 pause, qint32 rate)
{
  frame_t wanted = 0;
  if (settings.pauseMode != TCdWizardSettings::kFixedPause) {
    const frame_t half = pause + rate / 2;
    // Adding half a second and cutting to whole seconds rounds to the nearest: at 44100 Hz, 105840
    // samples (2.4 s) become 88200 and 110250 (2.5 s) become 132300.
    wanted = half - FloorMod(half, rate);
  } else {
    wanted = frame_t(std::lround(double(rate) * settings.pauseMs / 1000.0));
  }
  return std::max<frame_t>(wanted, rate);
}

} // namespace

TSubmitResult ApplyCdWizardSettings(TMontage& montage, const TCdWizardSettings& settings)
{
  const int g = GetMontageCdFrameGranularity(montage);
  TClipPositionList before;
  for (TClip* clip : montage.Clips())
    before.emplace_back(*clip);
  if (!settings.adjustPauses)
    return ESubmitted::kNothingToChange;

  TCdTrackSpans tracks;
  CollectCdTracks(montage, tracks, g);
  const qint32 rate = montage.GetSampleRate();
  {
    QMutexLocker lock(montage.GetMutex());
    // Accumulates, so a correction at one track carries all later tracks along.
    frame_t shift = 0;
    frame_t lastEnd = 0;      // the previous clip's last sample, unmoved
    frame_t lastMovedEnd = 0; // and moved
    for (int i = 0; i < tracks.size(); ++i) {
      TClip& clip = *tracks[i].clip;
      const frame_t start = clip.GetClipStart();
      const qint32 pause = tracks[i].pause;
      bool adjust = false;
      frame_t h = 0;
      if (i == 0)
        h = -start;
      else if (pause > 0)
        adjust = true;
      else if (pause < 0)
        h = pause;
      else if (start <= lastEnd + 1)
        adjust = !settings.keepJoinedTracks;
      // The first term closes the old gap and the rest opens the new one. With g 588, a moved end
      // of 999 and a wanted pause of 88200, the clip starts at 1000 + 588 + 88200 - 411 = 89377,
      // which CollectCdTracks rounds down to 89376, that is 88200 after the boundary 1176.
      if (adjust)
        h = (lastEnd + 1 - start) + g + WantedPause(settings, pause, rate) - FloorMod(lastMovedEnd, g);
      shift += h;
      // Must be read before SetPosition, after which GetClipEnd gives the moved end.
      lastEnd = clip.GetClipEnd();
      clip.SetPosition(TFrameRange(start + shift, clip.GetClipEnd() + shift));
      lastMovedEnd = clip.GetClipEnd();
    }
  }
  const TClipPositionList unmoved = before;
  TSubmitResult moved = MoveClips(montage, std::move(before), nullptr, -1, false);
  if (!moved) {
    // A refused step leaves nothing moved that undo could not return.
    QMutexLocker lock(montage.GetMutex());
    for (const TClipPosition& position : unmoved)
      position.clip->SetPosition(
          TFrameRange(position.start, position.start + position.clip->GetLength() - 1));
  }
  montage.UpdateRangeFromClips();
  return moved;
}
