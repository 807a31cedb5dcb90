#pragma once

// What a montage's play commands need of the engine one layer up: a
// playback of the montage through its streamer. The engine installs the
// answer (InstallMontageStreamAnswers); the neutral answer plays nothing.

#include "foundation/base/THook.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EPlayKind.h"

class QObject;
class TMontage;
struct TPlayRange;

class IMontagePlaybackStarter
{
public:
  virtual ~IMontagePlaybackStarter() = default;
  // Main thread. Starts the play command's playback of the montage; true
  // when it started or there was nothing to play, false when refused.
  // callerData, when given, is the clip to play alone.
  virtual bool StartMontagePlayback(TMontage& montage, bool masterSectionRequest, EPlayKind kind,
                                    frame_t startHint, frame_t length, QObject* view, void* callerData,
                                    const TPlayRange* range);
};

extern THook<IMontagePlaybackStarter> g_montagePlaybackHook;
