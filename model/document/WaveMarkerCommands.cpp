#include "model/document/WaveMarkerCommands.h"

#include "framework/appkit/TActionRegistry.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"
#include "model/document/WaveMarkerEdits.h"
#include "model/document/WaveMarkerHooks.h"

namespace {

// The notice of a changed marker selection: the document's signal and the
// views' update.
void AnnounceMarkerSelection(TWave& document)
{
  emit document.SignalMarkerSelection();
  document.NotifyViews(1008);
}

} // namespace

TStatus InsertTypedMarker(TWave* document, QObject* control, const TActionRegistry* registry, qint32 type)
{
  if ((registry && !registry->IsExecuteContext(document != nullptr)) || !document)
    return {};
  if (TStatus free = document->CheckNotBeingProcessed(); !free)
    return free;
  TMarker* marker =
      TWave::CreateMarkerAt(*document, -1, type, control, g_waveMarkerHook->NextMarkerName(type), QString());
  if (marker && marker->IsSelected())
    AnnounceMarkerSelection(*document);
  return {};
}

TStatus CreateMarkerPairCommand(TWave* document, const TActionRegistry* registry, qint32 startType)
{
  const bool enabled = document && document->HasSelection();
  if ((registry && !registry->IsExecuteContext(enabled)) || !enabled)
    return {};
  return CreateMarkerPairFromSelection(*document, startType);
}

void SelectMarkersInTimeRange(TWave* document, const TActionRegistry* registry)
{
  const bool enabled = document && document->HasSelection();
  if (registry && !registry->IsExecuteContext(enabled))
    return;
  if (enabled && document->GetMarkerSequence()->SelectInRange(document->GetSelection(), 1))
    AnnounceMarkerSelection(*document);
}

void InvertMarkerSelection(TWave* document, const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  if (!document)
    return;
  document->GetMarkerSequence()->InvertSelection();
  AnnounceMarkerSelection(*document);
}

void DeselectMarkers(TWave* document, const TActionRegistry* registry)
{
  const bool enabled = document && document->GetMarkerSequence()->HasSelection();
  if (registry && !registry->IsExecuteContext(enabled))
    return;
  if (enabled && document->GetMarkerSequence()->ClearSelection())
    AnnounceMarkerSelection(*document);
}

void LockSelectedMarker(TWave* document, const TActionRegistry* registry)
{
  TMarker* marker = document ? document->GetMarkerSequence()->GetSingleSelected() : nullptr;
  if (registry && !registry->IsExecuteContext(marker != nullptr, marker && marker->IsLocked()))
    return;
  if (marker)
    SetMarkerLocked(document, marker, !marker->IsLocked());
}

void ToggleMarkerFilter(TWave* document, const TActionRegistry* registry, qint32 typeBits)
{
  TMarkerSequence* markers = document ? document->GetMarkerSequence() : nullptr;
  if (registry && !registry->IsExecuteContext(true, markers && (markers->GetVisibleTypes() & typeBits)))
    return;
  if (!markers)
    return;
  // What the markers window lists, not part of the file: no modified mark.
  const qint32 visible = markers->GetVisibleTypes();
  markers->SetVisibleTypes(visible & typeBits ? visible & ~typeBits : visible | typeBits);
  document->NotifyDataChanged();
}
