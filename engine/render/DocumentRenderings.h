#pragma once
// The rendering of a document of any kind as the render controls start it.
// Each kind of playable document (engine/processing/PlayableDocuments.h)
// has its rendering here, beside the kind: audio files' is here from the
// start, the kinds of the folders above register theirs from the install
// function that registers the kind. The controls ask for the document's
// rendering and never for its kind. Main thread.
#include "engine/render/RenderStart.h"
#include "engine/render/TRenderOptions.h"

class IPlayableDocumentKind;

class IDocumentRendering
{
public:
  virtual ~IDocumentRendering() = default;
  // The render options the kind keeps of its own.
  virtual ERenderContext Context() const = 0;
  // Checks and prepares the rendering, asks the request's question and
  // launches its queue, as RenderAudioFile does.
  virtual TResult<TRenderJob> Render(TRenderRequest& request, TAudioObject& document,
                                     const TRenderOptions& options) = 0;
};

// A kind registered again gets the new rendering; the last registered kind
// that takes a document renders it.
void RegisterDocumentRendering(const IPlayableDocumentKind& kind, IDocumentRendering& rendering);
void UnregisterDocumentRendering(const IPlayableDocumentKind& kind);
// Null for a document of no kind that renders.
IDocumentRendering* DocumentRenderingOf(const TAudioObject& document);
