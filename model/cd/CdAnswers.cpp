/*
 * Supplies markers with CD track records through the maker registered in g_cdTrackInfo. A marker
 * holds its record as TAttachedData, and the helpers here cast it back to reach the TCdTrackInfo
 * inside.
 */
#include "model/cd/CdAnswers.h"

#include "model/montage/MontageMarkers.h"
#include "model/montage/TClip.h"

namespace {

TCdTrackInfoAnswer g_cdTrackInfoAnswer;

} // namespace

std::unique_ptr<TAttachedData> TCdTrackInfoAnswer::MakeCdTrackInfo() const
{
  return std::make_unique<TMarkerCdTrackInfo>();
}

std::unique_ptr<TAttachedData> TMarkerCdTrackInfo::Clone() const
{
  return std::make_unique<TMarkerCdTrackInfo>(*this);
}

void TMarkerCdTrackInfo::Write(TTaggedOutputStream& stream, const char* tag) const
{
  info.WriteState(stream, tag, 0);
}

bool TMarkerCdTrackInfo::Read(TTaggedInputStream& stream, const char* tag)
{
  return info.RestoreState(stream, tag, 0);
}

TCdTrackInfo* MarkerCdTrackInfo(TAttachedData* data)
{
  auto* record = dynamic_cast<TMarkerCdTrackInfo*>(data);
  return record ? &record->info : nullptr;
}

TCdTrackInfo* EnsureMarkerCdTrackInfo(TMarker& marker, bool reset, const TMontage* montage)
{
  TCdTrackInfo* info = MarkerCdTrackInfo(marker.EnsureCdTrackInfo(reset));
  if (!info)
    return nullptr;
  // Both ids are set on every call, so a record cloned from another marker stops carrying that
  // marker's id.
  info->ownerId = marker.GetUniqueId();
  info->cdText.clipId = marker.GetUniqueId();
  // A name already present is never overwritten.
  if (montage && marker.GetName().isEmpty())
    if (const TClip* clip = BoundClipOf(*montage, marker))
      marker.SetName(clip->GetDisplayName(0));
  return info;
}

void InstallCdAnswers()
{
  g_cdTrackInfo.Provide(&g_cdTrackInfoAnswer);
}

void RemoveCdAnswers()
{
  g_cdTrackInfo.Provide(nullptr);
}
