#pragma once
// How an audio-file document's play command becomes a playback: the play
// kinds, the start and end rules, loops and the rewind near the end are
// applied by the playback layer, which builds the request and starts it.
// Installed from app/wiring; the neutral answer starts nothing (false).
#include "foundation/base/THook.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EPlayKind.h"

class QObject;
class TWave;
struct TPlayRange;

class IWavePlaybackStartHook
{
public:
  virtual ~IWavePlaybackStartHook() = default;
  // See TWave::StartDocumentPlayback. May throw the text of a refusal.
  virtual bool StartDocumentPlayback(TWave& document, bool masterSectionRequest, EPlayKind kind,
                                     frame_t startHint, frame_t length, QObject* view, void* callerData,
                                     const TPlayRange* range)
  {
    return false;
  }
  // Plays the channels of the document from the position to its end (the
  // play tool). May throw the text of a refusal.
  virtual bool StartChannelPlayback(TWave& document, frame_t position, quint64 channels) { return false; }
};

// Main thread.
extern THook<IWavePlaybackStartHook> g_wavePlaybackStartHook;
