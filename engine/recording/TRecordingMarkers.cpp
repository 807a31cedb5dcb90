/*
 * Collects markers while a recording runs, in a list that the first Drop creates and Take hands
 * over; having no list means having no markers.
 */
#include "engine/recording/TRecordingMarkers.h"

#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <algorithm>

// Constructor and destructor are defined here because the unique_ptr needs the complete list type
// to delete it.
TRecordingMarkers::TRecordingMarkers() = default;
TRecordingMarkers::~TRecordingMarkers() = default;

bool TRecordingMarkers::FileTypeTakesMarkers(int fileType)
{
  return fileType >= 1 && fileType <= 4;
}

bool TRecordingMarkers::Drop(const QString& name, qint32 type, frame_t position, int offsetMs, int sampleRate)
{
  // Multiplying before dividing keeps parts of a second: 250 ms at 44100 Hz set the marker back by
  // 11025 frames.
  if (offsetMs > 0 && sampleRate > 0)
    position -= frame_t(offsetMs) * sampleRate / 1000;
  position = std::max<frame_t>(0, position);
  if (!m_list)
    m_list = std::make_unique<TWaveMarkerSequence>();
  // With 3 markers in the list, an unnamed one is called "4".
  const bool numbered = name.isEmpty();
  const int before = m_list->Count();
  auto marker =
      std::make_unique<TMarker>(numbered ? QString::number(before + 1) : name, QString(), position, type);
  if (type == kMarkerRegionStart || type == kMarkerRegionEnd)
    // A replaced marker keeps the numbering from jumping.
    return m_list->InsertRegionMarker(std::move(marker), numbered ? QString::number(before) : QString());
  m_list->InsertSorted(std::move(marker));
  return true;
}

int TRecordingMarkers::Count() const
{
  return m_list ? m_list->Count() : 0;
}

bool TRecordingMarkers::HasRegionStart() const
{
  return m_list && m_list->LastIndexOfTypes(MarkerTypeBit(kMarkerRegionStart)) >= 0;
}

std::unique_ptr<TWaveMarkerSequence> TRecordingMarkers::Take()
{
  return std::move(m_list);
}
