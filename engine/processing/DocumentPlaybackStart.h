#pragma once

// The play commands of the transport, the views and the markers window start
// (and the views' tools, the main window's shortcuts and the loop tools stop,
// move or refresh) a document's playback here, in the engine: the request is
// built and started for the document's kind, as the playable-document
// registry has it (PlayableDocuments.h). Main thread. A refusal answers the
// user's text; a blocking document or one of no registered kind fails
// silently.

#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EPlayKind.h"
#include "model/audio/TPlayRange.h"

#include <functional>
#include <optional>

class QObject;
class TAudioObject;
class TWave;

TStatus StartPlayingDocument(TAudioObject& document, bool masterSectionRequest, EPlayKind kind,
                             frame_t startHint, frame_t length, QObject* view = nullptr,
                             void* callerData = nullptr, const TPlayRange* range = nullptr);
// What a guided start gives its playback to build its range again when the
// user changes a range while it plays (a selection drawn, a marker moved):
// the range for the document as it is now; none when it cannot tell.
using TAnchorRangeSource = std::function<std::optional<TPlayRange>(TAudioObject& document)>;

// Plays the range through the master section, from where the range says.
TStatus StartPlayingDocumentRange(TAudioObject& document, const TPlayRange& range,
                                  TAnchorRangeSource anchorRange = {});
// Plays the channels of the audio file from the position to its end, past
// the master section (the play tool); nothing plays from a position at or
// past the end.
TStatus StartPlayingChannels(TWave& document, frame_t position, quint64 channels);
// The document that plays, none when nothing plays; and the stop of what
// plays, as the views' mouse tools ask (scrubbing, the play tool's release).
TAudioObject* GetPlayingDocument();
void StopPlayingDocument();
// Moves the playback of the document to the position, when it plays;
// answers whether it plays.
bool MovePlayingDocumentTo(TAudioObject& document, frame_t position);
// While the document plays, its playback builds its ranges again from the
// range (none: from the one in play), keeping its position.
void UpdatePlayingDocumentRange(TAudioObject& document, const TPlayRange* range = nullptr);
// While the document plays: where its playback stands, and the range its
// guided start builds for it now; none otherwise, and none for a playback
// of no guided command.
std::optional<frame_t> PlayingDocumentPosition(const TAudioObject& document);
std::optional<TPlayRange> PlayingDocumentAnchorRange(TAudioObject& document);

// Where the starts above go: the engine's own starter, unless a test of the
// commands that play puts a recording one in its place for its lifetime.
class IDocumentPlaybackStarts
{
public:
  virtual ~IDocumentPlaybackStarts() = default;
  virtual TStatus StartDocument(TAudioObject& document, bool masterSectionRequest, EPlayKind kind,
                                frame_t startHint, frame_t length, QObject* view, void* callerData,
                                const TPlayRange* range) = 0;
  virtual TStatus StartRange(TAudioObject& document, const TPlayRange& range,
                             TAnchorRangeSource anchorRange) = 0;
  virtual TStatus StartChannels(TWave& document, frame_t position, quint64 channels) = 0;
  virtual TAudioObject* PlayingDocument() const = 0;
  virtual void Stop() = 0;
  virtual bool MoveTo(TAudioObject& document, frame_t position) = 0;
  virtual void UpdateRange(TAudioObject& document, const TPlayRange* range) = 0;
  virtual std::optional<frame_t> PositionOf(const TAudioObject& document) const = 0;
  virtual std::optional<TPlayRange> AnchorRangeOf(TAudioObject& document) const = 0;
};

// The engine's own starter, which a test's replacement may hand on to.
IDocumentPlaybackStarts& EngineDocumentPlaybackStarts();

class TScopedDocumentPlaybackStarts
{
public:
  explicit TScopedDocumentPlaybackStarts(IDocumentPlaybackStarts& replacement);
  ~TScopedDocumentPlaybackStarts();
  TScopedDocumentPlaybackStarts(const TScopedDocumentPlaybackStarts&) = delete;
  TScopedDocumentPlaybackStarts& operator=(const TScopedDocumentPlaybackStarts&) = delete;

private:
  IDocumentPlaybackStarts* m_previous;
};
