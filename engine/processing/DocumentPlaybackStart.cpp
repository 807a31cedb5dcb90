/*
 * Routes the play commands through one replaceable object. The free functions call whatever
 * CurrentStarts points at: the engine's starter at first, or a replacement while its
 * TScopedDocumentPlaybackStarts lives. The engine's starter turns a command into a start request
 * for the document's kind, and asks the playback engine about what is playing. It also remembers
 * the range source of the last range start, from which AnchorRangeOf later builds a fresh range.
 */
#include "engine/processing/DocumentPlaybackStart.h"

#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TWavePlaybackStarter.h"
#include "model/audio/TAudioObject.h"

#include <QPointer>

namespace {

class TEngineDocumentStarts final : public IDocumentPlaybackStarts
{
public:
  TStatus StartDocument(TAudioObject& document, bool masterSectionRequest, EPlayKind kind, frame_t startHint,
                        frame_t length, QObject* view, void* callerData, const TPlayRange* range) override
  {
    // Drops the source of an earlier range start; otherwise AnchorRangeOf could build a range for
    // this playback from a command that did not start it.
    m_anchorRange = {};
    return StartPlayableDocument(document,
                                 {masterSectionRequest, kind, startHint, length, view, callerData, range});
  }
  TStatus StartRange(TAudioObject& document, const TPlayRange& range, TAnchorRangeSource anchorRange) override
  {
    // Stored before the start, so the source is already there once the playback runs. It may be
    // empty, in which case AnchorRangeOf gives no range.
    m_anchorRange = {&document, std::move(anchorRange)};
    // Only the range is set; the other fields of the start keep their defaults.
    return StartPlayableDocument(document, {.range = &range});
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
  std::optional<TPlayRange> AnchorRangeOf(TAudioObject& document) const override
  {
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    // A range needs all of these: the document plays, its playback has an anchor, and the
    // remembered source is not empty and was given for this same document.
    if (!engine || !engine->IsPlayingDocument(&document) ||
        engine->GetPlayRangeAnchorKind() == EPlayAnchor::kNone || m_anchorRange.document != &document ||
        !m_anchorRange.source)
      return std::nullopt;
    // The source runs on each call, so the range follows the selection or markers as they are now.
    return m_anchorRange.source(document);
  }

private:
  // The source of the last guided start, with its document.
  struct TAnchorRange
  {
    // Turns null when the document is destroyed, so a new document at the same address is not
    // taken for the old one.
    QPointer<TAudioObject> document;
    TAnchorRangeSource source;
  } m_anchorRange;
};

// Returns a reference to the pointer itself, so that the scoped replacement can assign to it. The
// static is set on first use, which also creates the engine's starter in time.
IDocumentPlaybackStarts*& CurrentStarts()
{
  static IDocumentPlaybackStarts* current = &EngineDocumentPlaybackStarts();
  return current;
}

} // namespace

IDocumentPlaybackStarts& EngineDocumentPlaybackStarts()
{
  // This is the same object whether or not a replacement is in place, so a replacement can forward
  // to it without calling itself.
  static TEngineDocumentStarts engine;
  return engine;
}

TStatus StartPlayingDocument(TAudioObject& document, bool masterSectionRequest, EPlayKind kind,
                             frame_t startHint, frame_t length, QObject* view, void* callerData,
                             const TPlayRange* range)
{
  return CurrentStarts()->StartDocument(document, masterSectionRequest, kind, startHint, length, view,
                                        callerData, range);
}

TStatus StartPlayingDocumentRange(TAudioObject& document, const TPlayRange& range,
                                  TAnchorRangeSource anchorRange)
{
  return CurrentStarts()->StartRange(document, range, std::move(anchorRange));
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

std::optional<TPlayRange> PlayingDocumentAnchorRange(TAudioObject& document)
{
  return CurrentStarts()->AnchorRangeOf(document);
}

// Saves the current pointer in the initialiser, before the body overwrites it. Only the address of
// the replacement is kept, so the replacement must outlive this object.
TScopedDocumentPlaybackStarts::TScopedDocumentPlaybackStarts(IDocumentPlaybackStarts& replacement)
    : m_previous(CurrentStarts())
{
  CurrentStarts() = &replacement;
}

TScopedDocumentPlaybackStarts::~TScopedDocumentPlaybackStarts()
{
  // Scopes must end in the reverse order of their creation. With A and then B inside it, B puts
  // A's replacement back and A puts the engine's starter back; ending A first would let B restore
  // A's replacement after its scope is over.
  CurrentStarts() = m_previous;
}
