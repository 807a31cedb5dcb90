#include "model/document/WaveMarkerCommands.h"

#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/NewMarkerNames.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/WaveMarkerEdits.h"

namespace {

// The notice of a changed marker selection: the document's signal and the
// views' update.
void AnnounceMarkerSelection(TWave& document)
{
  emit document.SignalMarkerSelection();
  document.NotifyViews(1008);
}

} // namespace

TStatus InsertTypedMarker(TWave& document, qint32 type)
{
  if (TStatus free = TWaveProcessRules::CheckNotBeingProcessed(document); !free)
    return free;
  TMarker* marker =
      CreateWaveMarkerAt(document, PlaceNewMarker(document, type, -1), type, NextMarkerName(type), QString());
  if (marker && marker->IsSelected())
    AnnounceMarkerSelection(document);
  return {};
}

void SelectMarkersInTimeRange(TWave& document)
{
  if (document.HasSelection() && document.GetMarkerSequence()->SelectInRange(document.GetSelection(), 1))
    AnnounceMarkerSelection(document);
}

void InvertMarkerSelection(TWave& document)
{
  document.GetMarkerSequence()->InvertSelection();
  AnnounceMarkerSelection(document);
}

void DeselectMarkers(TWave& document)
{
  if (document.GetMarkerSequence()->ClearSelection())
    AnnounceMarkerSelection(document);
}

void LockSelectedMarker(TWave& document)
{
  if (TMarker* marker = document.GetMarkerSequence()->GetSingleSelected())
    SetMarkerLocked(&document, marker, !marker->IsLocked());
}

void ToggleMarkerFilter(TWave& document, qint32 typeBits)
{
  TMarkerSequence* markers = document.GetMarkerSequence();
  // What the markers window lists, not part of the file: no modified mark.
  const qint32 visible = markers->GetVisibleTypes();
  markers->SetVisibleTypes(visible & typeBits ? visible & ~typeBits : visible | typeBits);
  document.NotifyDataChanged();
}
