/*
 * Turns marker commands into calls on the document, with state reporting and execution sharing one
 * path. Each function works out whether its command is enabled, and for some whether it is
 * checked, and passes that to the registry if there is one. It goes on to the function taking a
 * document reference only when asked to run, and with a null document it does nothing.
 */
#include "gui/waveview/MarkerCommands.h"

#include "gui/appkit/TActionRegistry.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/WaveMarkerCommands.h"
#include "model/document/WaveMarkerEdits.h"

namespace {

// Whether the command runs now: it is enabled and the registry, if any,
// asks it to run rather than for its state.
bool Runs(const TActionRegistry* registry, bool enabled, bool checked = false)
{
  // The registry is asked first so that it also receives the state of a disabled command. The
  // enabled test after it keeps callers from dereferencing a null document.
  return (!registry || registry->IsExecuteContext(enabled, checked)) && enabled;
}

bool HasSelectedMarkers(const TWave* document)
{
  return document && document->GetMarkerSequence()->HasSelection();
}

} // namespace

TStatus InsertTypedMarker(TWave* document, const TActionRegistry* registry, qint32 type)
{
  if (!Runs(registry, document != nullptr))
    return {};
  return InsertTypedMarker(*document, type);
}

TStatus CreateMarkerPairCommand(TWave* document, const TActionRegistry* registry, qint32 startType)
{
  if (!Runs(registry, document && document->HasSelection()))
    return {};
  return CreateMarkerPairFromSelection(*document, startType);
}

TStatus DeleteSelectedMarkers(TWave* document, const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(HasSelectedMarkers(document)))
    return TError{};
  if (!document)
    return TError{};
  return DeleteSelectedMarkers(*document);
}

void SelectMarkersInTimeRange(TWave* document, const TActionRegistry* registry)
{
  if (Runs(registry, document && document->HasSelection()))
    SelectMarkersInTimeRange(*document);
}

void InvertMarkerSelection(TWave* document, const TActionRegistry* registry)
{
  // Reported as enabled even without a document, hence the separate null test below.
  if (registry && !registry->IsExecuteContext(true))
    return;
  if (document)
    InvertMarkerSelection(*document);
}

void DeselectMarkers(TWave* document, const TActionRegistry* registry)
{
  if (Runs(registry, HasSelectedMarkers(document)))
    DeselectMarkers(*document);
}

void LockSelectedMarker(TWave* document, const TActionRegistry* registry)
{
  const TMarker* marker = document ? document->GetMarkerSequence()->GetSingleSelected() : nullptr;
  // A non-null marker implies a document, so the dereference needs no further test.
  if (Runs(registry, marker != nullptr, marker && marker->IsLocked()))
    LockSelectedMarker(*document);
}

void ToggleMarkerFilter(TWave* document, const TActionRegistry* registry, qint32 typeBits)
{
  const TMarkerSequence* markers = document ? document->GetMarkerSequence() : nullptr;
  // One visible type is enough for the check mark: typeBits 6 against visible types 2 leaves 2, so
  // checked.
  if (registry && !registry->IsExecuteContext(true, markers && (markers->GetVisibleTypes() & typeBits)))
    return;
  if (document)
    ToggleMarkerFilter(*document, typeBits);
}
