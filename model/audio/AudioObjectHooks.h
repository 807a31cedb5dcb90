#pragma once

// What the audio document base asks of the playback engine and the
// transport bar. Those live in later parts of the program, which install
// their answers at start-up; until then the neutral defaults below hold:
// nothing plays, no roll, no transport.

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
  // The engine's position in the document while it plays it.
  virtual frame_t GetPlaybackPosition(const TAudioObject& document, int flags) const;
  virtual void StopPlayback(TAudioObject& document);
  virtual bool MovePlaybackTo(TAudioObject& document, frame_t position);
  virtual bool RestartWithRange(TAudioObject& document, const TPlayRange& range);
  // The anchor kind of the range the document plays with (0: none).
  virtual qint32 GetPlayingAnchorKind(const TAudioObject& document) const;
  // The ranges of the playing document are built again from the range
  // (none: from the one in play), keeping the position.
  virtual void UpdatePlayRange(TAudioObject& document, const TPlayRange* range);
  // Markers of the type changed (-1: of any type).
  virtual void MarkersChanged(TAudioObject& document, qint32 type);
  // The object whose slot "_StopThenPlayAgain" restarts a running
  // playback: the application object.
  virtual QObject* GetStopThenPlayAgainTarget() const;
};

// The switches of the main window's transport options that a document reads.
struct TTransportSwitches
{
  bool loop = false;
  qint32 loopCount = 0;
  bool returnToStart = false;           // without an anchor (no selection)
  bool returnToStartWithAnchor = false; // with an anchor (a selection)
};

class IAudioTransportHook
{
public:
  virtual ~IAudioTransportHook() = default;
  // The pre-roll and the post-roll in frames of the document.
  virtual frame_t GetModifierRollStep(const TAudioObject& document) const;
  virtual frame_t GetAveragePostRollStep(const TAudioObject& document) const;
  // The main window's switches when the document has an active view;
  // false otherwise (the switches are left alone).
  virtual bool GetTransportSwitches(const TAudioObject& document, TTransportSwitches& switches) const;
  // Fills skip mode, loop and loop count of the range from the transport
  // bar; false when there is none (the range is left alone).
  virtual bool FillPlayRange(const TAudioObject& document, TPlayRange& range) const;
  // The range the transport bar plays the document with for the anchor
  // kind (1 playback range, 2 from the anchor, 3 until the anchor); false
  // when it cannot tell.
  virtual bool GetAnchorOfDocument(int anchorKind, TAudioObject& document, TPlayRange& range) const;
};

// The installed answers (foundation/base/THook.h): installed by the answering
// subsystems before documents exist, outliving them; tests use TScopedHook.
// Called on the main thread, except IsPlayingDocument and
// GetPlaybackPosition, which readers on other threads may ask.
extern THook<IAudioPlaybackHook> g_audioPlaybackHook;
extern THook<IAudioTransportHook> g_audioTransportHook;
