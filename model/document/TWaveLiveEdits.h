#pragma once

// The edits an audio file's windows make live, outside the undo history or
// inside a step they hold themselves: the markers' selection, the sample
// attributes and the metadata a dialog wrote. Each function makes the change
// and tells it once through the document's own typed signal (the markers'
// selection, the music key, the metadata); nothing is told when nothing
// changed. The windows call these and never emit a document's signal
// themselves. Made over the document where it is needed. Main thread.

#include "model/audio/AudioTypes.h"
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>

#include <utility>
#include <vector>

class TMarker;
class TWave;
struct TSampleAttributes;

class TWaveLiveEdits
{
public:
  explicit TWaveLiveEdits(TWave& document) : m_document(document) {}
  TWaveLiveEdits(const TWaveLiveEdits&) = delete;
  TWaveLiveEdits& operator=(const TWaveLiveEdits&) = delete;

  // --- the markers' selection (SignalMarkerSelection) ---------------------------
  // The marker is selected, the others deselected with deselectOthers; with
  // toggle a selected marker is deselected.
  bool SelectMarker(TMarker& marker, bool deselectOthers, bool toggle = false);
  // The markers between the two positions, both included, become the
  // selected ones.
  bool SelectMarkersBetween(frame_t from, frame_t to);
  // The markers within the range (its end widened by the margin) become the
  // selected ones.
  bool SelectMarkersInRange(const TFrameRange& range, frame_t margin);
  // Each marker takes its selected state.
  bool SetMarkersSelected(const std::vector<std::pair<TMarker*, bool>>& states);
  bool InvertMarkerSelection();
  bool DeselectMarkers();

  // --- the sample attributes (SignalUpdatedMusicKey) ------------------------------
  // The document takes the values and counts as changed; the music key is
  // told when the base note or the detune changed. False without sample
  // attributes or when the values are the same.
  bool SetSampleAttributes(const TSampleAttributes& values);
  // The document gets a new record of sample attributes, or loses its own.
  bool SetHasSampleAttributes(bool on);

  // --- the metadata (SignalMetadataChanged) ---------------------------------------
  // The document's file type takes the metadata and the options of its
  // processing; the kept ISRC is read again when next asked.
  bool SetMetadata(const QByteArray& metadata, const TMetaDataProcessOptions& options);

private:
  bool TellMarkerSelection(bool changed);

  TWave& m_document;
};
