#pragma once
// Rendered or recorded audio that an insert target hands to a montage: the
// new audio-file document becomes a clip on the target's track (its focused
// track when the target names none) at the target's position (its cursor
// when none), as one undo step; the cursor moves behind the clip when the
// target asks for it. The montage's install function provides it.
#include "model/document/TRenderedAudioDelivery.h"

class TMontageRenderedDocuments : public IRenderedDocumentReceiver
{
public:
  // False when into is no montage or the clip cannot go there (another
  // rate, no audio track).
  bool InsertRenderedDocument(TAudioObject& into, TWave& document, const TInsertTarget& target) override;
};
