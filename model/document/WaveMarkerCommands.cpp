/*
 * Carries out the marker commands on a document: creation goes through CreateWaveMarkerAt,
 * selection changes through a short-lived TWaveLiveEdits, and locking through SetMarkerLocked.
 */
#include "model/document/WaveMarkerCommands.h"

#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/NewMarkerNames.h"
#include "model/document/TWave.h"
#include "model/document/TWaveLiveEdits.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/WaveMarkerEdits.h"

TStatus InsertTypedMarker(TWave& document, qint32 type)
{
  if (TStatus free = TWaveProcessRules::CheckNotBeingProcessed(document); !free)
    return free;
  TMarker* marker =
      CreateWaveMarkerAt(document, PlaceNewMarker(document, type, -1), type, NextMarkerName(type), QString());
  // Null means that the list merged or dropped the marker; the command still succeeds.
  if (marker && marker->IsSelected())
    emit document.SignalMarkerSelection();
  return {};
}

void SelectMarkersInTimeRange(TWave& document)
{
  if (document.HasSelection())
    TWaveLiveEdits(document).SelectMarkersInRange(document.GetSelection(), 1);
}

void InvertMarkerSelection(TWave& document)
{
  TWaveLiveEdits(document).InvertMarkerSelection();
}

void DeselectMarkers(TWave& document)
{
  TWaveLiveEdits(document).DeselectMarkers();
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
  // One visible bit of the mask is enough to switch the whole mask off: visible 0b0110 with
  // typeBits 0b0011 gives 0b0100, and the next call gives 0b0111.
  markers->SetVisibleTypes(visible & typeBits ? visible & ~typeBits : visible | typeBits);
  document.NotifyDataChanged();
}
