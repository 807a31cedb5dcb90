#include "engine/render/RenderedMarkers.h"

#include "model/audio/EMarkerType.h"

#include <vector>

TRenderedMarkers MarkersOfRenderedRange(const TMarkerSequence& source, frame_t from, frame_t to,
                                        int sourceRate, int outputRate)
{
  TRenderedMarkers rendered;
  auto markers = std::make_unique<TWaveMarkerSequence>(TMarkerSequence(source, from, to, 0));
  const frame_t length = to - from;
  // A marker on the range's end stands after its last frame: an end belongs
  // to the range, a start there begins what follows it.
  std::vector<TMarker*> beyond;
  for (int i = 0; i < markers->Count(); ++i) {
    TMarker* marker = markers->At(i);
    if (marker->GetPosition() == length && !IsTypeInMask(marker->GetType(), kClosingMarkersMask))
      beyond.push_back(marker);
  }
  for (TMarker* marker : beyond)
    markers->RemoveMarker(nullptr, marker);
  markers->DeleteMarkers(kCdMarkerKindsMask);
  if (sourceRate > 0 && outputRate > 0 && outputRate != sourceRate) {
    markers->StretchPositions(0, length + 1, 0, double(outputRate) / sourceRate);
    rendered.scaled = true;
  }
  markers->ClearCdData(false, false, false, true);
  if (!markers->IsEmpty())
    rendered.markers = std::move(markers);
  return rendered;
}
