/*
 * Turns a chain pointer into a kind and key that hold no pointer, and looks the chain up again in
 * whichever montage is passed.
 */
#include "model/montage/TDspUnitLocation.h"

#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

void TDspUnitLocation::Set(const TDspUnit* chain)
{
  key = 0;
  // Stays -1 until the key is known, so a null chain or an unknown kind leaves an empty location.
  kind = -1;
  if (!chain)
    return;
  switch (chain->GetKind()) {
  case TDspUnit::kClipChain:
    key = static_cast<const TClip*>(chain)->GetId();
    break;
  case TDspUnit::kTrackChain:
    key = static_cast<const TAudioTrack*>(chain)->GetIndex();
    break;
  case TDspUnit::kOutputChain:
    break;
  default:
    return;
  }
  kind = chain->GetKind();
}

TDspUnit* TDspUnitLocation::Find(TMontage& montage) const
{
  switch (kind) {
  case TDspUnit::kOutputChain:
    return &montage.OutputTrack();
  case TDspUnit::kTrackChain:
    // The key is a position: after tracks move, it finds whichever track now has that index.
    return key >= 0 && key < montage.GetTrackCount() ? montage.GetTrack(key) : nullptr;
  case TDspUnit::kClipChain:
    return montage.FindClipById(key);
  default:
    return nullptr;
  }
}

bool TDspUnitLocation::IsTrackUnit(const TDspUnit* chain, TMontage& montage) const
{
  return kind == TDspUnit::kTrackChain && chain && Find(montage) == chain;
}
