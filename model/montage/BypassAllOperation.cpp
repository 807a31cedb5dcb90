/*
 * Exchanges an effect chain's bypass-all word with the one kept in m_state. Execute looks the
 * chain up through m_location, swaps the two words under the montage lock and posts the change
 * after the lock is released. From then on m_state holds the word that was there before, so Swap
 * can run the same code for undo and for redo.
 */
#include "model/montage/BypassAllOperation.h"

#include "model/montage/TDspUnit.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

namespace {

const TOperation::TTemplate kBypassAllClipFx("TOp_BypassAllClipFx", 9,
                                             QT_TRANSLATE_NOOP("TOperation", "Bypass All Clip Plug-ins"));

} // namespace

TOp_BypassAllClipFx::TOp_BypassAllClipFx(TMontage& montage, TDspUnit& chain, int state)
    : TSwapOperation(kBypassAllClipFx, &montage, chain.GetSerial()), m_montage(montage), m_location(&chain),
      m_state(state)
{
}

TSubmitResult TOp_BypassAllClipFx::Submit(TMontage& montage, TDspUnit& chain, int state)
{
  return montage.SubmitOperation(
      std::unique_ptr<TOp_BypassAllClipFx>(new TOp_BypassAllClipFx(montage, chain, state)));
}

bool TOp_BypassAllClipFx::Execute(int notify)
{
  TDspUnit* chain = m_location.Find(m_montage);
  if (!chain)
    return false;
  {
    // The streamer reads the word under the montage lock for each block.
    QMutexLocker lock(m_montage.GetMutex());
    const int word = chain->GetBypassAll();
    if (word == m_state)
      return false;
    chain->SetBypassAll(m_state);
    m_state = word;
  }
  if (notify)
    chain->NotifyChange(EMontageChange::kSlotChanged, -1);
  return true;
}

void TOp_BypassAllClipFx::Swap(int notify)
{
  // A chain that has gone, or holds the word already, has nothing to swap.
  (void)Execute(notify);
}

bool TOp_BypassAllClipFx::MergeWithPreviousOperation(TOperation* previous)
{
  // With the words 0, 1 and 2 set in turn, the earlier step holds 0 and this one 1 once both have
  // run; taking over the 0 lets one undo return to it.
  m_state = static_cast<TOp_BypassAllClipFx*>(previous)->m_state;
  return true;
}
