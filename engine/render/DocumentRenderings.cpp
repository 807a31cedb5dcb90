/*
 * Keeps a table that pairs each registered kind of document, by address, with the object that
 * renders it, and asks the kinds from the newest entry back which of them takes a document. The
 * table holds bare pointers, so a kind and its rendering must outlive their entry.
 */
#include "engine/render/DocumentRenderings.h"

#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/PlayableDocuments.h"
#include "model/document/TWave.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

class TAudioFileRendering final : public IDocumentRendering
{
public:
  ERenderContext Context() const override { return kRenderContextWave; }
  TResult<TRenderJob> Render(TRenderRequest& request, TAudioObject& document,
                             const TRenderOptions& options) override
  {
    return RenderAudioFile(request, static_cast<TWave&>(document), options);
  }
};

using TEntry = std::pair<const IPlayableDocumentKind*, IDocumentRendering*>;

std::vector<TEntry>& Entries()
{
  // Both statics are built on the first call, so even a registration during static initialisation
  // finds the audio file entry in place.
  static TAudioFileRendering audioFiles;
  static std::vector<TEntry> entries{{&AudioFilePlayableKind(), &audioFiles}};
  return entries;
}

} // namespace

void RegisterDocumentRendering(const IPlayableDocumentKind& kind, IDocumentRendering& rendering)
{
  // Dropping the old entry first keeps one entry per kind and moves a kind registered again to the
  // end, where it is asked first.
  UnregisterDocumentRendering(kind);
  Entries().emplace_back(&kind, &rendering);
}

void UnregisterDocumentRendering(const IPlayableDocumentKind& kind)
{
  std::erase_if(Entries(), [&kind](const TEntry& entry) { return entry.first == &kind; });
}

IDocumentRendering* DocumentRenderingOf(const TAudioObject& document)
{
  const std::vector<TEntry>& entries = Entries();
  const auto found = std::find_if(entries.rbegin(), entries.rend(), [&document](const TEntry& entry) {
    return entry.first->IsKindOf(document);
  });
  return found == entries.rend() ? nullptr : found->second;
}
