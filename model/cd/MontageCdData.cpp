#include "model/cd/MontageCdData.h"

#include "model/audio/EMediaType.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <algorithm>

namespace {
const char kUpcEanTag[] = "ean";
} // namespace

QByteArray GetMontageUpcEan(const TMontage& montage)
{
  const TTaggedValue* value = montage.GetCdData().wizardSettings.FindValue(kUpcEanTag);
  if (!value || value->type != TTaggedValue::kBytes)
    return {};
  // Stored with a zero byte after the digits by some writers.
  const int end = value->bytes.indexOf('\0');
  return end < 0 ? value->bytes : value->bytes.left(end);
}

bool SetMontageUpcEan(TMontage& montage, const QByteArray& code)
{
  if (GetMontageUpcEan(montage) == code)
    return false;
  TTaggedValue value;
  value.type = TTaggedValue::kBytes;
  value.bytes = code;
  montage.CdData().wizardSettings.SetValue(kUpcEanTag, 0, std::move(value));
  montage.SetChangedStatus(true);
  montage.Notify(EMontageChange::kUpcEan);
  return true;
}

QVector<TMontageCdTrack> MontageCdTracks(const TMontage& montage)
{
  QVector<const TClip*> clips;
  for (const TClip* clip : montage.Clips())
    if (clip->GetClipType() == int(EMediaType::kAudio))
      clips << clip;
  std::stable_sort(clips.begin(), clips.end(),
                   [](const TClip* a, const TClip* b) { return a->GetClipStart() < b->GetClipStart(); });
  QVector<TMontageCdTrack> tracks;
  frame_t end = -1; // the last sample heard so far
  for (const TClip* clip : std::as_const(clips)) {
    TMontageCdTrack track;
    track.clip = clip;
    track.start = clip->GetClipStart();
    if (tracks.isEmpty())
      track.pause = montage.GetOptions().firstTrackPause ? std::max<frame_t>(0, track.start) : 0;
    else
      track.pause = std::max<frame_t>(0, track.start - end - 1);
    end = std::max(end, clip->GetClipEnd());
    tracks << track;
  }
  return tracks;
}
