#pragma once

#include "framework/appkit/TViewMemento.h"
#include "model/audio/AudioTypes.h"

#include <memory>

class TMontage;
class TTaggedInputStream;
class TTaggedOutputStream;

// What a montage's view leaves behind when it closes: the part of the
// montage it showed and its tracks. The montage keeps it while no view is
// open and stores it in its file, so the next view opens where the last one
// was, in this run or the next.
class TMontageViewDelayedMemento : public TViewMemento
{
public:
  TFrameRange visibleFrames; // "vfr": first and last visible frame; empty: none
  int firstTrack = 0;        // "tsc": first visible track
  int trackCount = -1;       //        and the number of visible tracks

  // Tags missing from the stream leave their fields as they were.
  void WriteState(TTaggedOutputStream& stream) const override;
  bool RestoreState(const TTaggedInputStream& stream) override;
  std::unique_ptr<TMontageViewDelayedMemento> Clone() const;

  bool operator==(const TMontageViewDelayedMemento& other) const;
};

// The memento the montage keeps while no view shows it, else null. It is not
// a member: the montage holds it beside itself.
const TMontageViewDelayedMemento* StoredViewMemento(const TMontage& montage);
// Keeps a copy (none drops the kept one).
void StoreViewMemento(TMontage& montage, const TMontageViewDelayedMemento* memento);

// A view opens: it takes the kept memento into its own, unless Control is
// held (then it keeps its defaults); the kept one is dropped either way.
// Answers whether the view's memento now holds the kept state.
bool TakeStoredViewMemento(TMontage& montage, TMontageViewDelayedMemento& into, bool controlHeld);

// The body's section "vm": the open view's state when a view shows the
// montage, else the kept memento; nothing when there is neither.
void WriteViewMementoSection(const TMontage& montage, TTaggedOutputStream& stream);
// Reads the section and keeps what it holds (a missing section keeps none).
void ReadViewMementoSection(TMontage& montage, TTaggedInputStream& stream);
