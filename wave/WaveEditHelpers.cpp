/*
 * Answers the editor's paste question and passes on its current marker through the wave hooks,
 * without depending on a particular view or transport bar.
 */
#include "wave/WaveEditHelpers.h"

#include "audio/core/TMarker.h"
#include "wave/TWave.h"
#include "wave/WaveDocumentHooks.h"

bool CanPasteAudio(bool includeSystemClipboard)
{
  const TWave* clipboard = g_waveClipboardHook->GetClipboardDocument();
  if (clipboard && clipboard->GetLength() > 0)
    return true;
  // The system clipboard is asked last, and not when the caller excludes it.
  return includeSystemClipboard && g_waveViewHook->ClipboardHasAudio();
}

void SetTransportMarkerAnchor(TWave* document, const TMarker* marker)
{
  if (document && marker)
    g_waveTransportHook->SelectMarker(*document, marker->GetUniqueId());
}
