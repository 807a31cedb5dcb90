#pragma once

// What the audio document base asks of the playback engine, which lives in
// a later part of the program and installs its answer at start-up; until
// then the neutral defaults below hold: nothing plays.

#include "foundation/base/THook.h"
#include "model/audio/AudioTypes.h"

class QObject;
class TAudioObject;
struct TPlayRange;

class IAudioPlaybackHook
{
public:
  virtual ~IAudioPlaybackHook() = default;
  // True while the engine is prepared and plays the document.
  virtual bool IsPlayingDocument(const TAudioObject& document) const;
  // True from the moment the engine takes a request that plays the document
  // until it let go of it, also while that playback's source is still being
  // made; as IsPlayingDocument by default.
  virtual bool UsesDocument(const TAudioObject& document) const;
  // The engine's position in the document while it plays it.
  virtual frame_t GetPlaybackPosition(const TAudioObject& document, int flags) const;
  virtual void StopPlayback(TAudioObject& document);
  virtual bool MovePlaybackTo(TAudioObject& document, frame_t position);
  // Moves the document's running playback by frames (forwards when
  // positive) without a relocation: the stream drops or inserts them as it
  // plays on. False when the engine does not play the document.
  virtual bool NudgePlayback(TAudioObject& document, frame_t frames);
  // Restarts the document's playback with its default range: its last
  // request, as the transport's options make it.
  virtual bool RestartWithDefaultRange(TAudioObject& document);
  // The ranges of the playing document are built again from the range
  // (none: from the one in play), keeping the position.
  virtual void UpdatePlayRange(TAudioObject& document, const TPlayRange* range);
  // A range the user just changed (a loop's edge moved): while the document
  // plays, its playback takes the range the transport now makes of it and,
  // standing outside [start, end], moves to start.
  virtual void ResyncToRange(TAudioObject& document, frame_t start, frame_t end);
  // Markers of the type changed (-1: of any type).
  virtual void MarkersChanged(TAudioObject& document, qint32 type);
  // The object whose slot "_StopThenPlayAgain" restarts a running
  // playback: the application object.
  virtual QObject* GetStopThenPlayAgainTarget() const;
};

// The installed answer (foundation/base/THook.h): installed by the answering
// subsystem before documents exist, outliving them; tests use TScopedHook.
// Called on the main thread, except IsPlayingDocument, UsesDocument and
// GetPlaybackPosition, which readers on other threads may ask.
extern THook<IAudioPlaybackHook> g_audioPlaybackHook;
