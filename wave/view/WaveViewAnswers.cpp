/*
 * Serves the document's view requests through its active wave control: a snapshot copies that
 * control's state, and restoring writes to whichever control is active by then.
 */
#include "wave/view/WaveViewAnswers.h"

#include "wave/TWave.h"
#include "wave/view/ClipboardAudio.h"
#include "wave/view/TWaveControlSnapshot.h"
#include "wave/view/TWaveScene.h"
#include "wave/view/TWaveView.h"

std::unique_ptr<IWaveViewSnapshot> TWaveViewAnswer::TakeSnapshot(const TWave& document)
{
  const TWaveControl* control = GetActiveWaveControl(&document);
  // Without an active control there is no state to keep, so callers must accept null.
  if (!control)
    return nullptr;
  return std::make_unique<TWaveViewSnapshot>(TWaveControlSnapshot(*control, true, 2));
}

void TWaveViewAnswer::ApplySnapshot(TWave& document, const IWaveViewSnapshot& snapshot)
{
  TWaveControl* control = GetActiveWaveControl(&document);
  // A snapshot of another class casts to null and is ignored.
  const auto* kept = dynamic_cast<const TWaveViewSnapshot*>(&snapshot);
  if (!control || !kept)
    return;
  // Selection, visible range and cursor come back; no navigation step.
  control->ApplySnapshot(kept->m_snapshot, 2 | 4 | 8);
}

int TWaveViewAnswer::GetDisplayType(const TWave& document) const
{
  return GetWaveDisplayType(&document);
}

bool TWaveViewAnswer::ClipboardHasAudio() const
{
  // The leading :: picks the free function; without it this method would call itself endlessly.
  return ::ClipboardHasAudio();
}

TView* TWaveViewAnswer::CreateView(TWave& document, QWidget* parent)
{
  return CreateWaveView(document, parent);
}

TView* CreateWaveView(TWave& document, QWidget* parent)
{
  return new TWaveView(parent, &document, nullptr);
}
