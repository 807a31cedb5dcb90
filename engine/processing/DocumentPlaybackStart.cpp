#include "engine/processing/DocumentPlaybackStart.h"

#include "engine/processing/TWavePlaybackStarter.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"

namespace {

// A document of another kind answers a flag and throws the text of a
// refusal.
template <class Start> TStatus StartOtherDocument(Start&& start)
{
  return ResultOf(QString(), [&]() -> TStatus { return start() ? TStatus() : TError{}; });
}

} // namespace

TStatus StartPlayingDocument(TAudioObject& document, bool masterSectionRequest, EPlayKind kind,
                             frame_t startHint, frame_t length, QObject* view, void* callerData,
                             const TPlayRange* range)
{
  if (auto* wave = qobject_cast<TWave*>(&document))
    return TWavePlaybackStarter::Start(*wave, masterSectionRequest, kind, startHint, length, view, callerData,
                                       range);
  return StartOtherDocument([&] {
    return document.StartDocumentPlayback(masterSectionRequest, kind, startHint, length, view, callerData,
                                          range);
  });
}

TStatus StartPlayingDocumentRange(TAudioObject& document, const TPlayRange& range)
{
  if (auto* wave = qobject_cast<TWave*>(&document))
    return TWavePlaybackStarter::Start(*wave, true, EPlayKind::kDefault, -1, 0, nullptr, nullptr, &range);
  return StartOtherDocument([&] { return document.StartPlaybackWithRange(range); });
}
