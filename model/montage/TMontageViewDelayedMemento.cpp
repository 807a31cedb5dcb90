/*
 * Carries a montage view's visible frames and tracks from a closing view to the next one, through
 * memory or the montage's file. The kept memento lives in a dynamic property of the montage as a
 * shared pointer; storing replaces it with a copy and taking it empties the property. Saving
 * prefers the state of a view that is open and falls back on the kept one, and reading stores what
 * the section held.
 */
#include "model/montage/TMontageViewDelayedMemento.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/IDocumentView.h"
#include "model/audio/NumberPairState.h"
#include "model/montage/TMontage.h"

#include <QVariant>

// Lets a QVariant carry the shared pointer, which the property below depends on.
Q_DECLARE_METATYPE(std::shared_ptr<TMontageViewDelayedMemento>)

namespace {

// The dynamic property of the montage that holds the kept memento.
constexpr const char* kStoredMemento = "_montageViewDelayedMemento";
constexpr const char* kSection = "vm";

} // namespace

void TMontageViewDelayedMemento::WriteState(TTaggedOutputStream& stream) const
{
  // Tags and flags must match those in RestoreState, or a saved pair is not read back.
  WriteNumberPairState(visibleFrames.first, visibleFrames.last, true, stream, "vfr");
  WriteNumberPairState(firstTrack, trackCount, false, stream, "tsc");
}

bool TMontageViewDelayedMemento::RestoreState(const TTaggedInputStream& constStream)
{
  // Reading enters sections, which moves the stream's place but not its
  // contents.
  auto& stream = const_cast<TTaggedInputStream&>(constStream);
  // The pair reader works on 64-bit variables; they start with the present values, so a missing
  // tag changes nothing.
  qint64 first = visibleFrames.first, last = visibleFrames.last;
  RestoreNumberPairState(first, last, true, stream, "vfr");
  visibleFrames = TFrameRange(first, last);
  qint64 track = firstTrack, count = trackCount;
  RestoreNumberPairState(track, count, false, stream, "tsc");
  firstTrack = int(track);
  trackCount = int(count);
  return true;
}

std::unique_ptr<TMontageViewDelayedMemento> TMontageViewDelayedMemento::Clone() const
{
  return std::make_unique<TMontageViewDelayedMemento>(*this);
}

bool TMontageViewDelayedMemento::operator==(const TMontageViewDelayedMemento& other) const
{
  return visibleFrames == other.visibleFrames && firstTrack == other.firstTrack &&
         trackCount == other.trackCount;
}

const TMontageViewDelayedMemento* StoredViewMemento(const TMontage& montage)
{
  // The pointer outlives the temporary shared pointer because the property holds its own share. It
  // is valid only until the property is next set. Without the property the value is an empty
  // pointer, so the answer is null.
  return montage.property(kStoredMemento).value<std::shared_ptr<TMontageViewDelayedMemento>>().get();
}

void StoreViewMemento(TMontage& montage, const TMontageViewDelayedMemento* memento)
{
  if (!memento) {
    // Setting an invalid QVariant removes a dynamic property altogether.
    montage.setProperty(kStoredMemento, QVariant());
    return;
  }
  // Copied before the property changes, so passing the kept memento itself works too.
  const std::shared_ptr<TMontageViewDelayedMemento> copy = memento->Clone();
  montage.setProperty(kStoredMemento, QVariant::fromValue(copy));
}

bool TakeStoredViewMemento(TMontage& montage, TMontageViewDelayedMemento& into, bool controlHeld)
{
  const TMontageViewDelayedMemento* stored = StoredViewMemento(montage);
  const bool taken = stored && !controlHeld;
  // The copy must come before the kept memento is dropped, since stored points into it.
  if (taken)
    into = *stored;
  StoreViewMemento(montage, nullptr);
  return taken;
}

void WriteViewMementoSection(const TMontage& montage, TTaggedOutputStream& stream)
{
  // Owns the grabbed memento to the end of the function; shown only points into it.
  std::shared_ptr<TViewMemento> grabbed;
  if (IDocumentView* view = DocumentViewOf(montage.GetAttachedView()))
    grabbed = view->GrabMemento();
  // Null when nothing was grabbed or the view's memento is of another type; the kept one is used
  // then.
  const auto* shown = dynamic_cast<const TMontageViewDelayedMemento*>(grabbed.get());
  const TMontageViewDelayedMemento* memento = shown ? shown : StoredViewMemento(montage);
  if (!memento)
    return;
  TTaggedSectionScope section(stream, kSection);
  memento->WriteState(stream);
}

void ReadViewMementoSection(TMontage& montage, TTaggedInputStream& stream)
{
  // A file without the section keeps no memento (the same first view as an
  // empty one), so that it is saved again as it was read.
  TTaggedSectionScope section(stream, kSection);
  if (!section.Exists()) {
    StoreViewMemento(montage, nullptr);
    return;
  }
  // Starts from the class defaults, so a tag missing in the section gives first track 0 or track
  // count -1, not values from a memento kept earlier.
  TMontageViewDelayedMemento memento;
  memento.RestoreState(stream);
  StoreViewMemento(montage, &memento);
}
