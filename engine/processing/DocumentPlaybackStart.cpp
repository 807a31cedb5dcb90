#include "engine/processing/DocumentPlaybackStart.h"

#include "engine/processing/TWavePlaybackStarter.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"

bool StartPlayingDocument(TAudioObject& document, bool masterSectionRequest, EPlayKind kind,
                          frame_t startHint, frame_t length, QObject* view, void* callerData,
                          const TPlayRange* range)
{
  if (auto* wave = qobject_cast<TWave*>(&document))
    return TWavePlaybackStarter::Start(*wave, masterSectionRequest, kind, startHint, length, view, callerData,
                                       range);
  return document.StartDocumentPlayback(masterSectionRequest, kind, startHint, length, view, callerData,
                                        range);
}

bool StartPlayingDocumentRange(TAudioObject& document, const TPlayRange& range)
{
  if (auto* wave = qobject_cast<TWave*>(&document))
    return TWavePlaybackStarter::Start(*wave, true, EPlayKind::kDefault, -1, 0, nullptr, nullptr, &range);
  return document.StartPlaybackWithRange(range);
}
