#pragma once
// What the audio-file document asks of the parts of the program built on
// top of it: the editor views, the recorder, the edit clipboard and the
// player. Each installs its answers at start-up; until then the neutral
// defaults hold: no view, nothing is recorded, no clipboard audio, nothing
// plays. The windows make the views
// themselves (framework/appkit/DocumentViewFactory.h).
#include "foundation/base/THook.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EPlayKind.h"

#include <QString>

#include <memory>
#include <vector>

class QString;
class TAudioObject;
class TAudioRegion;
class TDocument;
class TTaggedInputStream;
class TTaggedOutputStream;
class TWave;

// The saved state of an audio-file view (zoom, scroll, cursor, selection)
// as undo steps keep it; only the views know what is inside.
class IWaveViewSnapshot
{
public:
  virtual ~IWaveViewSnapshot() = default;
  virtual std::unique_ptr<IWaveViewSnapshot> Clone() const = 0;
  // The snapshot in the sub-section (section, index) of the stream's
  // current one, as a memento keeps it; nothing by default. Reading answers
  // whether the section existed.
  virtual void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  virtual bool RestoreState(TTaggedInputStream& stream, const char* section, int index);
};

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

// What the document needs to know of its views. What it tells them (zoom and
// scroll requests, view snapshots for undo steps and for the memento of a
// closed file, the return after playback) goes out as the document's
// signals, which the views connect to.
class IWaveViewHook
{
public:
  virtual ~IWaveViewHook() = default;
  // An empty snapshot for a stored one (a memento read back) to be read
  // into: only the views know what is inside; none by default.
  virtual std::unique_ptr<IWaveViewSnapshot> NewSnapshot();
  // The display type of the document's current view: 0 left and right,
  // other values the Mid/Side display, where a paste into one channel is
  // refused; 0 without a view.
  virtual int GetDisplayType(const TWave& document) const;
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

// What the edit clipboard asks of the layers above it: the view's audio-range
// form (for other programs and for audio copied in them). What it tells of
// its record goes out through TAudioClipboardRecord.
class IWaveClipboardHook
{
public:
  virtual ~IWaveClipboardHook() = default;
  // The document of the edit clipboard; none when nothing was copied.
  virtual const TWave* GetClipboardDocument() const;
  // Makes sure the edit clipboard holds audio, taking the system
  // clipboard's audio range from another program when there is one.
  virtual bool LoadClipboardAudioRange();
  // Whether the system clipboard holds audio ranges or audio file names.
  virtual bool ClipboardHasAudio() const;
  // The text other programs read for a range of the file; empty for none.
  virtual QString AudioRangeToXml(const TFileName& file, const TAudioRegion& region) const;
};

// The installed answers (foundation/base/THook.h): installed by the answering
// subsystems at start-up, outliving the documents; tests use TScopedHook.
extern THook<IWaveViewHook> g_waveViewHook;
extern THook<IWavePlayerHook> g_wavePlayerHook;
extern THook<IWaveRecordingHook> g_waveRecordingHook;
extern THook<IWaveClipboardHook> g_waveClipboardHook;
