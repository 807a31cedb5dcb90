#include "wave/WaveEditHelpers.h"

#include "audio/core/TMarker.h"
#include "wave/TWave.h"
#include "wave/WaveDocumentHooks.h"

bool CanPasteAudio(bool includeSystemClipboard)
{
  const TWave* clipboard = AudioClipboardDocument();
  if (clipboard && clipboard->GetLength() > 0)
    return true;
  return includeSystemClipboard && WaveViewHook().ClipboardHasAudio();
}

void SetTransportMarkerAnchor(TWave* document, const TMarker* marker)
{
  if (document && marker)
    WaveTransportHook().SelectMarker(*document, marker->GetUniqueId());
}
