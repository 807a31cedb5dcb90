#pragma once

#include "model/audio/AudioTypes.h"

#include <QString>

#include <memory>

class TWaveMarkerSequence;

// The markers dropped during one recording (or one part of a split
// recording), in frames of the recorded file. Generic markers, and region
// starts and ends, which follow the region rule: a second start (or end) in
// a row replaces the first, and an end without a start before it is not
// kept. The list goes with the finished file.
class TRecordingMarkers
{
public:
  TRecordingMarkers();
  ~TRecordingMarkers();

  // Whether recordings in the file type can hold markers (raw, Wave, AIFF).
  static bool FileTypeTakesMarkers(int fileType);

  // Drops a marker of the type at the position, set back by the offset at
  // the rate (never before the start). An empty name becomes the marker's
  // number. Answers whether the marker is in the list.
  bool Drop(const QString& name, qint32 type, frame_t position, int offsetMs = 0, int sampleRate = 0);

  int Count() const;
  bool HasRegionStart() const;
  const TWaveMarkerSequence* List() const { return m_list.get(); }
  // The list for the finished file; the next drop begins a new one.
  std::unique_ptr<TWaveMarkerSequence> Take();

private:
  std::unique_ptr<TWaveMarkerSequence> m_list;
};
