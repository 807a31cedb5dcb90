/*
 * Sorts a montage's audio clips by start and turns them into track spans, from which it builds the
 * list used for writing and the variables used in texts. The granularity g is passed down to the
 * rounding helpers, and 0 switches the rounding off. A clip's end is its last sample, while a
 * span's end is one past it, so ends go through BoundaryAfter and starts through RoundDown. Spans
 * point to the montage's clips and must not outlive them.
 */
#include "model/cd/CdTrackList.h"

#include "model/cd/TCdTrack.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"

#include <algorithm>
#include <vector>

namespace {

// The result lies in 0 to g - 1 for negative values too, where % alone would keep the sign: -5
// with g 588 gives 583. The callers test g first, as 0 would divide by zero.
frame_t FloorMod(frame_t value, frame_t g)
{
  const frame_t r = value % g;
  return r < 0 ? r + g : r;
}

frame_t RoundDown(frame_t value, int g)
{
  return g > 0 ? value - FloorMod(value, g) : value;
}

// The first frame boundary after the last sample; one past it without frames.
frame_t BoundaryAfter(frame_t last, int g)
{
  // With g 588, a last sample of 587 gives 1175 - 587 = 588, and 588 gives 1176 - 0 = 1176.
  return g > 0 ? (last + g) - FloorMod(last + g, g) : last + 1;
}

frame_t RoundUp(frame_t value, int g)
{
  return g > 0 ? (value + g - 1) - FloorMod(value + g - 1, g) : value;
}

// The audio clips by start; equal starts keep the clip list's order.
std::vector<TClip*> AudioClipsByStart(const TMontage& montage)
{
  std::vector<TClip*> clips;
  clips.reserve(100);
  for (TClip* clip : montage.Clips())
    if (clip->GetMediaReference().GetMediaType() == EMediaType::kAudio)
      clips.push_back(clip);
  std::stable_sort(clips.begin(), clips.end(),
                   [](const TClip* a, const TClip* b) { return a->GetClipStart() < b->GetClipStart(); });
  return clips;
}

} // namespace

void CollectCdTracks(const TMontage& montage, TCdTrackSpans& list, int g)
{
  list.clear();
  const std::vector<TClip*> clips = AudioClipsByStart(montage);
  for (size_t i = 0; i < clips.size(); ++i) {
    const TClip& clip = *clips[i];
    TCdTrackSpan span;
    span.clip = clips[i];
    span.later = i == 0 ? 0 : 1;
    span.start = RoundDown(clip.GetClipStart(), g);
    if (i == 0) {
      span.pause = montage.GetOptions().firstTrackPause ? qint32(span.start) : 0;
    } else {
      // Measured from the previous clip itself, since the end in its span may already be cut back
      // for this same overlap.
      const frame_t previousEnd = BoundaryAfter(clips[i - 1]->GetClipEnd(), g);
      span.pause = qint32(span.start - previousEnd);
      if (span.pause < 0) {
        const qint32 overlap = -span.pause;
        // An overlap of one frame has no boundary at its middle: the previous span keeps that
        // whole frame, and this track starts at its end. Rounding down here would make both spans
        // hold it.
        span.start = overlap <= g ? list.back().end : RoundDown(clip.GetClipStart() + overlap / 2, g);
        span.pause = 0;
      }
    }
    span.end = BoundaryAfter(clip.GetClipEnd(), g);
    if (i + 1 < clips.size()) {
      const qint32 gap = qint32(RoundDown(clips[i + 1]->GetClipStart(), g) - span.end);
      if (gap < 0)
        span.end = RoundUp(span.end + gap / 2, g);
    }
    list.append(span);
  }
}

int GetMontageCdFrameGranularity(const TMontage& montage)
{
  return GetCdFrameGranularity(montage, montage.GetOptions().montageMode);
}

TCdTrackSpans CollectCdTracks(const TMontage& montage)
{
  TCdTrackSpans list;
  CollectCdTracks(montage, list, GetMontageCdFrameGranularity(montage));
  return list;
}

std::unique_ptr<TCdTrackList> CreateCdTrackList(const TMontage& montage, int granularity)
{
  TCdTrackSpans spans;
  CollectCdTracks(montage, spans, granularity);
  auto list = std::make_unique<TCdTrackList>();
  int position = 0;
  for (const TCdTrackSpan& span : spans) {
    const TCdTrackInfo& info = span.clip->GetCdTrackInfo();
    auto* track = new TCdTrack(nullptr, span.clip->GetName());
    track->comment = info.comment;
    // Integer division drops a partial CD frame; pauseSamples keeps the exact count.
    track->pauseFrames = span.pause / TCdTrack::kSamplesPerCdFrame;
    track->pauseSamples = span.pause;
    track->start = qint32(span.start); // the list's consumers take 32-bit starts
    track->length = span.end - span.start;
    track->position = position++;
    track->copyProtected = info.copyProtected;
    track->emphasis = info.emphasis;
    track->isrc = info.isrc.toLatin1();
    list->Append(track);
  }
  list->ean = montage.GetCdData().wizardSettings.ean;
  list->targets = montage.GetCdData().exportEntries;
  return list;
}

TCdTrackVariables MontageCdVariablesOfRange(const TMontage& montage, const TFrameRange& range)
{
  TCdTrackVariables variables = CdTrackVariablesOf(&montage);
  const TCdTrackSpans spans = CollectCdTracks(montage);
  variables.trackCount = qint32(spans.size());
  int found = -1;
  for (int i = 0; i < spans.size(); ++i) {
    if (!range.Contains(spans[i].start))
      continue;
    // A second start in the range: the track fields stay unset, but the track count is already
    // filled in.
    if (found >= 0)
      return variables;
    found = i;
  }
  if (found < 0)
    return variables;
  const TClip& clip = *spans[found].clip;
  const TCdTrackInfo& info = clip.GetCdTrackInfo();
  variables.trackIndex = found;
  variables.trackCdText = info.cdText;
  variables.trackTitle = clip.GetName();
  if (!info.isrc.isEmpty())
    variables.isrc = info.isrc.toLatin1();
  return variables;
}
