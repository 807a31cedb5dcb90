/*
 * Applies small edits straight to the document and answers whether anything changed. The marker
 * functions let the marker list do the work and pass its answer through one shared helper, which
 * emits the signal. The attribute and metadata functions compare with the present state first and
 * return early when it already matches, so repeating a call with the same values emits nothing.
 */
#include "model/document/TWaveLiveEdits.h"

#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/file/TSamplerInfo.h"

// Hands its argument back, so a caller can emit and return in one statement.
bool TWaveLiveEdits::TellMarkerSelection(bool changed)
{
  if (changed)
    emit m_document.SignalMarkerSelection();
  return changed;
}

bool TWaveLiveEdits::SelectMarker(TMarker& marker, bool deselectOthers, bool toggle)
{
  return TellMarkerSelection(m_document.GetMarkerSequence()->SelectMarker(&marker, deselectOthers, toggle));
}

bool TWaveLiveEdits::SelectMarkersBetween(frame_t from, frame_t to)
{
  return TellMarkerSelection(m_document.GetMarkerSequence()->SelectBetween(from, to));
}

bool TWaveLiveEdits::SelectMarkersInRange(const TFrameRange& range, frame_t margin)
{
  return TellMarkerSelection(m_document.GetMarkerSequence()->SelectInRange(range, margin));
}

bool TWaveLiveEdits::SetMarkersSelected(const std::vector<std::pair<TMarker*, bool>>& states)
{
  bool changed = false;
  for (const auto& [marker, selected] : states) {
    // Null entries are skipped, and a marker already in the wanted state doesn't count as a
    // change. The signal follows once after the loop, however many markers flipped.
    if (marker && marker->IsSelected() != selected) {
      marker->SetFlag(kMarkerSelected, selected);
      changed = true;
    }
  }
  return TellMarkerSelection(changed);
}

bool TWaveLiveEdits::InvertMarkerSelection()
{
  TMarkerSequence& markers = *m_document.GetMarkerSequence();
  markers.InvertSelection();
  // Inverting flips every marker, so there is a change exactly when the list has markers.
  return TellMarkerSelection(!markers.IsEmpty());
}

bool TWaveLiveEdits::DeselectMarkers()
{
  return TellMarkerSelection(m_document.GetMarkerSequence()->ClearSelection());
}

bool TWaveLiveEdits::SetSampleAttributes(const TSampleAttributes& values)
{
  const TSampleAttributes* current = TWaveMetadataServices::GetSampleAttributes(m_document);
  if (!current || *current == values)
    return false;
  // The old key values have to be compared before the assignment below overwrites them.
  TSampleAttributes* attributes = TWaveMetadataServices::EditSampleAttributes(m_document);
  // The key text shows the detune too.
  const bool keyChanged = attributes->baseNote != values.baseNote || attributes->detune != values.detune;
  *attributes = values;
  m_document.SetChangedStatus(true);
  if (keyChanged)
    emit m_document.SignalUpdatedMusicKey();
  return true;
}

bool TWaveLiveEdits::SetHasSampleAttributes(bool on)
{
  // Having a record already and asking for one, or having none and asking for none, ends here.
  if ((TWaveMetadataServices::GetSampleAttributes(m_document) != nullptr) == on)
    return false;
  TWaveMetadataServices::SetHasSampleAttributes(m_document, on);
  m_document.SetChangedStatus(true);
  emit m_document.SignalUpdatedMusicKey();
  return true;
}

bool TWaveLiveEdits::SetMetadata(const QByteArray& metadata, const TMetaDataProcessOptions& options)
{
  TFileTypeInfo& record = m_document.GetFileType();
  if (record.properties.GetMetadata() == metadata && record.options == options)
    return false;
  record.properties.SetMetadata(metadata);
  record.options = options;
  // The kept ISRC came from the old metadata, so it is dropped before listeners of the signal can
  // ask for it.
  TWaveMetadataServices::ForgetIsrc(m_document);
  emit m_document.SignalMetadataChanged();
  return true;
}
