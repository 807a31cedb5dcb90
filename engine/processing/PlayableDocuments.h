#pragma once

// The one way playback, rendering and analysis reach a document of any
// kind. Each kind registers what only it knows from its subsystem's install
// function: which documents are of it, what must hold or be done before one
// plays, the agent that reads it for the engine, and the source a rendering
// or an analysis reads. The play request itself is built alike for every
// kind (TWavePlaybackStarter::PrepareRequest) and started here. Main thread.

#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/EPlayKind.h"

#include <memory>

class IRenderSource;
class QObject;
class TAudioObject;
struct TRenderReading;
struct TPlaybackRequest;
struct TPlayRange;

// A play command's wish: through the master section or past it, the play
// kind with its start hint (negative: none) and length, the view that asked,
// the kind's own value (a montage's clip to play alone) and the range to
// play with (none: the document's default).
struct TPlayStart
{
  bool masterSectionRequest = true;
  EPlayKind kind = EPlayKind::kDefault;
  frame_t startHint = -1;
  frame_t length = 0;
  QObject* view = nullptr;
  void* callerData = nullptr;
  const TPlayRange* range = nullptr;
};

class IPlayableDocumentKind
{
public:
  virtual ~IPlayableDocumentKind() = default;
  virtual bool IsKindOf(const TAudioObject& document) const = 0;
  // Before the request is built: an error refuses the start and tells the
  // user why (silent: refused without words).
  virtual TStatus PrepareToPlay(TAudioObject& document, const TPlayStart& start) = 0;
  // Puts the agent that reads the document into the built request, with
  // what the agent needs of it (source kind, channels).
  virtual void MakeAgent(TAudioObject& document, TPlaybackRequest& request) const = 0;
  // What a rendering or an analysis reads of the document as it plays.
  virtual std::shared_ptr<const IRenderSource> MakeRenderSource(TAudioObject& document,
                                                                const TRenderReading& reading) const = 0;
};

// A kind registered twice counts once; the last registered kind that takes
// a document plays it.
void RegisterPlayableKind(IPlayableDocumentKind& kind);
void UnregisterPlayableKind(IPlayableDocumentKind& kind);
IPlayableDocumentKind* PlayableKindOf(const TAudioObject& document);

// The source of the document's kind; an error for a document of no
// registered kind.
TResult<std::shared_ptr<const IRenderSource>> MakeRenderSource(TAudioObject& document,
                                                               const TRenderReading& reading);

// Builds the request for the document's kind and starts it: a silent
// refusal for a document of no registered kind or a blocking one, success
// (nothing plays) for an empty one, the user's text when its kind or the
// engine refuses.
TStatus StartPlayableDocument(TAudioObject& document, const TPlayStart& start);

// A kind registered for the lifetime of a test that plays without the
// program's install functions.
class TScopedPlayableKind
{
public:
  explicit TScopedPlayableKind(IPlayableDocumentKind& kind);
  ~TScopedPlayableKind();
  TScopedPlayableKind(const TScopedPlayableKind&) = delete;
  TScopedPlayableKind& operator=(const TScopedPlayableKind&) = delete;

private:
  IPlayableDocumentKind& m_kind;
};
