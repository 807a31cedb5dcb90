#include "engine/processing/DocumentPlaybackStart.h"

#include "engine/processing/TPlaybackEngine.h"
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

class TEngineDocumentStarts final : public IDocumentPlaybackStarts
{
public:
  TStatus StartDocument(TAudioObject& document, bool masterSectionRequest, EPlayKind kind, frame_t startHint,
                        frame_t length, QObject* view, void* callerData, const TPlayRange* range) override
  {
    if (auto* wave = qobject_cast<TWave*>(&document))
      return TWavePlaybackStarter::Start(*wave, masterSectionRequest, kind, startHint, length, view,
                                         callerData, range);
    return StartOtherDocument([&] {
      return document.StartDocumentPlayback(masterSectionRequest, kind, startHint, length, view, callerData,
                                            range);
    });
  }
  TStatus StartRange(TAudioObject& document, const TPlayRange& range) override
  {
    if (auto* wave = qobject_cast<TWave*>(&document))
      return TWavePlaybackStarter::Start(*wave, true, EPlayKind::kDefault, -1, 0, nullptr, nullptr, &range);
    return StartOtherDocument([&] { return document.StartPlaybackWithRange(range); });
  }
  TStatus StartChannels(TWave& document, frame_t position, quint64 channels) override
  {
    return TWavePlaybackStarter::StartChannels(document, position, channels);
  }
  TAudioObject* PlayingDocument() const override
  {
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    return engine ? engine->GetPlayingDocument() : nullptr;
  }
  void Stop() override { ::StopPlayback(); }
  bool MoveTo(TAudioObject& document, frame_t position) override
  {
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    if (!engine || !engine->IsPlayingDocument(&document))
      return false;
    // A move the command thread did not take is a silent failure, which
    // the engine's problem signal tells; the document still plays.
    (void)::MovePlaybackTo(position);
    return true;
  }
  void UpdateRange(TAudioObject& document, const TPlayRange* range) override
  {
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    if (engine && engine->IsPlayingDocument(&document))
      engine->UpdatePlayRange(range);
  }
  std::optional<frame_t> PositionOf(const TAudioObject& document) const override
  {
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    if (!engine || !engine->IsPlayingDocument(&document))
      return std::nullopt;
    return engine->GetPosition();
  }
  qint32 AnchorKindOf(const TAudioObject& document) const override
  {
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    return engine && engine->IsPlayingDocument(&document) ? engine->GetPlayRangeAnchorKind() : 0;
  }
};

IDocumentPlaybackStarts*& CurrentStarts()
{
  static TEngineDocumentStarts engine;
  static IDocumentPlaybackStarts* current = &engine;
  return current;
}

} // namespace

TStatus StartPlayingDocument(TAudioObject& document, bool masterSectionRequest, EPlayKind kind,
                             frame_t startHint, frame_t length, QObject* view, void* callerData,
                             const TPlayRange* range)
{
  return CurrentStarts()->StartDocument(document, masterSectionRequest, kind, startHint, length, view,
                                        callerData, range);
}

TStatus StartPlayingDocumentRange(TAudioObject& document, const TPlayRange& range)
{
  return CurrentStarts()->StartRange(document, range);
}

TStatus StartPlayingChannels(TWave& document, frame_t position, quint64 channels)
{
  return CurrentStarts()->StartChannels(document, position, channels);
}

TAudioObject* GetPlayingDocument()
{
  return CurrentStarts()->PlayingDocument();
}

void StopPlayingDocument()
{
  CurrentStarts()->Stop();
}

bool MovePlayingDocumentTo(TAudioObject& document, frame_t position)
{
  return CurrentStarts()->MoveTo(document, position);
}

void UpdatePlayingDocumentRange(TAudioObject& document, const TPlayRange* range)
{
  CurrentStarts()->UpdateRange(document, range);
}

std::optional<frame_t> PlayingDocumentPosition(const TAudioObject& document)
{
  return CurrentStarts()->PositionOf(document);
}

qint32 PlayingDocumentAnchorKind(const TAudioObject& document)
{
  return CurrentStarts()->AnchorKindOf(document);
}

TScopedDocumentPlaybackStarts::TScopedDocumentPlaybackStarts(IDocumentPlaybackStarts& replacement)
    : m_previous(CurrentStarts())
{
  CurrentStarts() = &replacement;
}

TScopedDocumentPlaybackStarts::~TScopedDocumentPlaybackStarts()
{
  CurrentStarts() = m_previous;
}
