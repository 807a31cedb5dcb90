#pragma once

#include "engine/processing/TPlaybackRequest.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EPlayKind.h"

class QObject;
class TAudioObject;
class TWave;
struct TPlayRange;

// Turns a document's play command into a playback request: the play kinds,
// the start and end rules, loops and the rewind near the end are applied
// here; and the play tool's channel playback of an audio file.
class TWavePlaybackStarter final
{
public:
  enum EPreparation
  {
    kBlocked = -1,      // the document is blocking: refused
    kNothingToPlay = 0, // an empty file: nothing starts, which is no failure
    kReady = 1
  };
  // Applies the play kind to the document (cursor, play-start and resume
  // positions) and fills the request for a document of any kind, all but
  // the agent, which the document's kind puts in (PlayableDocuments.h).
  static EPreparation PrepareRequest(TAudioObject& document, bool masterSectionRequest, EPlayKind kind,
                                     frame_t startHint, frame_t length, QObject* view, void* callerData,
                                     const TPlayRange* range, TPlaybackRequest& request);

  // The request is built here directly: the file from the position to its
  // end, in the channels given, past the master section; nothing plays from
  // a position at or past the end.
  static TStatus StartChannels(TWave& document, frame_t position, quint64 channels);
};
