#pragma once

// The play commands of the transport and the views start a document's
// playback here, in the engine: an audio file's request is built and
// started directly (TWavePlaybackStarter); a document of another kind
// starts through its own StartDocumentPlayback. Main thread. A refusal
// answers the user's text; a blocking document fails silently.

#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EPlayKind.h"
#include "model/audio/TPlayRange.h"

class QObject;
class TAudioObject;

TStatus StartPlayingDocument(TAudioObject& document, bool masterSectionRequest, EPlayKind kind,
                             frame_t startHint, frame_t length, QObject* view = nullptr,
                             void* callerData = nullptr, const TPlayRange* range = nullptr);
// Plays the range through the master section, from where the range says.
TStatus StartPlayingDocumentRange(TAudioObject& document, const TPlayRange& range);
