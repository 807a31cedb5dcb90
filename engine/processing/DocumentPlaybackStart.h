#pragma once

// The play commands of the transport and the views start a document's
// playback here, in the engine: an audio file's request is built and
// started directly (TWavePlaybackStarter); a document of another kind
// starts through its own StartDocumentPlayback. Main thread. The answer is
// the start's; a refusal throws the user's text.

#include "model/audio/AudioTypes.h"
#include "model/audio/EPlayKind.h"
#include "model/audio/TPlayRange.h"

class QObject;
class TAudioObject;

bool StartPlayingDocument(TAudioObject& document, bool masterSectionRequest, EPlayKind kind,
                          frame_t startHint, frame_t length, QObject* view = nullptr,
                          void* callerData = nullptr, const TPlayRange* range = nullptr);
// Plays the range through the master section, from where the range says.
bool StartPlayingDocumentRange(TAudioObject& document, const TPlayRange& range);
