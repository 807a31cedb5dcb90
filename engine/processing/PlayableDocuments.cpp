/*
 * Keeps the list of registered document kinds and sends render and play requests to the one that
 * accepts the document. A start runs in fixed steps: the kind prepares, the request is built, the
 * kind adds its agent, the document remembers the range, and the engine is started.
 */
#include "engine/processing/PlayableDocuments.h"

#include "engine/processing/IRenderSource.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TWavePlaybackStarter.h"
#include "model/audio/TAudioObject.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

std::vector<IPlayableDocumentKind*>& Kinds()
{
  // Holds plain pointers and owns nothing, so a kind must be unregistered before it is destroyed.
  static std::vector<IPlayableDocumentKind*> kinds;
  return kinds;
}

} // namespace

void RegisterPlayableKind(IPlayableDocumentKind& kind)
{
  // Removing first avoids a duplicate and moves a kind registered again to the end, where it gains
  // precedence. Removing an absent kind does nothing.
  UnregisterPlayableKind(kind);
  Kinds().push_back(&kind);
}

void UnregisterPlayableKind(IPlayableDocumentKind& kind)
{
  std::erase(Kinds(), &kind);
}

IPlayableDocumentKind* PlayableKindOf(const TAudioObject& document)
{
  const std::vector<IPlayableDocumentKind*>& kinds = Kinds();
  // Searched from the back: with A and then B registered and both accepting the document, B is
  // returned.
  const auto found =
      std::find_if(kinds.rbegin(), kinds.rend(),
                   [&document](const IPlayableDocumentKind* kind) { return kind->IsKindOf(document); });
  return found == kinds.rend() ? nullptr : *found;
}

TResult<std::shared_ptr<const IRenderSource>> MakeRenderSource(TAudioObject& document,
                                                               const TRenderReading& reading)
{
  const IPlayableDocumentKind* kind = PlayableKindOf(document);
  if (!kind)
    return TError{
        QCoreApplication::translate("Render", "\"%1\" cannot be rendered.").arg(document.GetTitle(2))};
  return kind->MakeRenderSource(document, reading);
}

TStatus StartPlayableDocument(TAudioObject& document, const TPlayStart& start)
{
  IPlayableDocumentKind* kind = PlayableKindOf(document);
  if (!kind)
    return TError{};
  // A kind that throws its refusal (a plug-in that fails to load) refuses
  // with that text.
  if (TStatus prepared = ResultOf(QString(), [&] { return kind->PrepareToPlay(document, start); }); !prepared)
    return prepared;
  TPlaybackRequest request;
  // The request is filled in here, so the agent can only be added afterwards. A blocked start
  // returns an error without text, while nothing to play counts as success and leaves the
  // document's remembered range alone.
  switch (TWavePlaybackStarter::PrepareRequest(document, start.masterSectionRequest, start.kind,
                                               start.startHint, start.length, start.view, start.callerData,
                                               start.range, request)) {
  case TWavePlaybackStarter::kBlocked:
    return TError{};
  case TWavePlaybackStarter::kNothingToPlay:
    return {};
  case TWavePlaybackStarter::kReady:
    break;
  }
  kind->MakeAgent(document, request);
  // Stored before the start, so the range stays remembered even if the engine refuses.
  // DefaultPlayRange falls back on it when no range is given.
  document.SetPlaybackRequest(request.playRange);
  TStatus started = ::StartPlayback(request);
  // A failed start keeps the flag of a cursor moved by the user.
  if (started)
    document.SetCursorMovedByUser(false);
  return started;
}

TScopedPlayableKind::TScopedPlayableKind(IPlayableDocumentKind& kind) : m_kind(kind)
{
  RegisterPlayableKind(kind);
}

TScopedPlayableKind::~TScopedPlayableKind()
{
  // The reference is used again here, so the kind must outlive this object.
  UnregisterPlayableKind(m_kind);
}
