#pragma once
// What the audio-file document asks of the engine above it: the recorder
// and the player. Each installs its answers at start-up; until then the
// neutral defaults hold: nothing is recorded, nothing plays. The view
// control that issues a cursor command hands itself over as
// IWaveCursorControl.
#include "foundation/base/THook.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EPlayKind.h"

class TAudioObject;

// The wave control that issued an editor command.
class IWaveCursorControl
{
public:
  virtual ~IWaveCursorControl() = default;
  // The frames a cursor step of the kind moves.
  virtual frame_t GetCursorStep(int kind) const = 0;
  // Scrolls when the position is outside the visible range: mode -1
  // centres it, 0 brings it inside the left edge, 1 inside the right edge.
  virtual void ScrollIntoView(frame_t position, int mode) = 0;
  virtual void EnsurePositionVisible(frame_t position, bool force) = 0;
};

// What PlayAudioFile and the documents need to know of the player; what
// they tell it goes out through TWavePlaybackNotices.
class IWavePlayerHook
{
public:
  virtual ~IWavePlayerHook() = default;
  // The document the engine plays; none when nothing plays.
  virtual TAudioObject* GetCurrentDocument() const;
  virtual void StopPlayback();
  // Plays a file that cannot be read in place through its decoder, without
  // a document; the error, naming the file, when it does not play.
  virtual TStatus PlayThroughDecoder(const TFileName& name);
  // Plays the document in the play kind from first, count frames for a range;
  // the user's text when it cannot start.
  virtual TStatus StartPlayback(TAudioObject& document, EPlayKind kind, frame_t first, frame_t count);
};

// What documents ask of the recorder.
class IWaveRecordingHook
{
public:
  virtual ~IWaveRecordingHook() = default;
  // The file being recorded at present, empty when none.
  virtual TFileName GetCurrentRecordingFile() const;
};

// The installed answers (foundation/base/THook.h): installed by the answering
// subsystems at start-up, outliving the documents; tests use TScopedHook.
extern THook<IWavePlayerHook> g_wavePlayerHook;
extern THook<IWaveRecordingHook> g_waveRecordingHook;
