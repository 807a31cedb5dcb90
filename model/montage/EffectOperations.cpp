#include "model/montage/EffectOperations.h"

#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

const TOperation::TTemplate kChangeEffect("TOp_ChangeEffect", 10,
                                          QT_TRANSLATE_NOOP("TOperation", "Change effect"));
const TOperation::TTemplate kAddEffectToSelClips("TOp_AddEffectToSelClips", 8,
                                                 QT_TRANSLATE_NOOP("TOperation",
                                                                   "Add effect to selected clips"));
const TOperation::TTemplate
    kRemoveEffectSpecificClips("TOp_removeEffectSpecificClips", 8,
                               QT_TRANSLATE_NOOP("TOperation", "Remove effect from one or more places"));
const TOperation::TTemplate kChangeEffectChain("TOp_ChangeEffectChain", 8,
                                               QT_TRANSLATE_NOOP("TOperation", "Change plug-in chain"));
const TOperation::TTemplate kSwapClipEffects("TOp_SwapClipEffects", 8,
                                             QT_TRANSLATE_NOOP("TOperation", "Swap Effects"));

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

} // namespace

// --- one slot ------------------------------------------------------------------------

TOp_ChangeEffect::TOp_ChangeEffect(TMontage& montage, TDspUnit& chain, int index, const TPluginSlot& previous)
    : TSwapOperation(kChangeEffect, &montage, chain.GetSerial(), index), m_montage(montage),
      m_location(&chain), m_slotSerial(chain.Slots().At(index) ? chain.Slots().At(index)->GetSerial() : 0),
      m_slot(previous)
{
}

QString TOp_ChangeEffect::GetDetailedDescription() const
{
  const TDspUnit* chain = m_location.Find(m_montage);
  return chain ? Tr("Effect \"%1\" of clip \"%2\"").arg(m_effectName, chain->GetDisplayName(2)) : QString();
}

bool TOp_ChangeEffect::Execute(int notify)
{
  TDspUnit* chain = m_location.Find(m_montage);
  if (!chain)
    return false;
  if (const TPluginSlot* slot = chain->Slots().FindBySerial(m_slotSerial))
    m_effectName = slot->GetIdentity().GetName();
  if (notify)
    chain->NotifyChange(EMontageChange::kSlotChanged, chain->Slots().IndexOfSlotId(m_slotSerial));
  return true;
}

void TOp_ChangeEffect::Swap(int notify)
{
  TDspUnit* chain = m_location.Find(m_montage);
  if (!chain)
    return;
  {
    QMutexLocker lock(m_montage.GetMutex());
    const int index = chain->Slots().IndexOfSlotId(m_slotSerial);
    if (index < 0)
      return;
    const TPluginSlot current(*chain->Slots().At(index));
    (void)chain->ApplySlot(m_slot, index); // whether it differed changes nothing here
    m_slot = current;
  }
  if (notify)
    chain->NotifyChange(EMontageChange::kSlotChanged, chain->Slots().IndexOfSlotId(m_slotSerial));
}

bool TOp_ChangeEffect::MergeWithPreviousOperation(TOperation* previous)
{
  const auto& older = *static_cast<TOp_ChangeEffect*>(previous);
  m_slot = older.m_slot;
  m_effectName = older.m_effectName;
  return true;
}

TSubmitResult TDspUnit::SubmitChangeEffect(TMontage& montage, TDspUnit& chain, int index,
                                           const TPluginSlot& previous)
{
  if (index < 0 || index >= chain.Slots().Count())
    return ESubmitted::kNothingToChange;
  return montage.SubmitOperation(
      std::unique_ptr<TOp_ChangeEffect>(new TOp_ChangeEffect(montage, chain, index, previous)));
}

// --- order ---------------------------------------------------------------------------------

TOp_SwapClipEffects::TOp_SwapClipEffects(TMontage& montage, TDspUnit& chain, const QList<int>& order,
                                         int from, int to)
    : TSwapOperation(kSwapClipEffects, &montage, chain.GetSerial()), m_montage(montage), m_location(&chain),
      m_order(order), m_from(from), m_to(to)
{
}

TSubmitResult TOp_SwapClipEffects::Submit(TDspUnit& chain, int from, int to)
{
  TMontage* montage = chain.GetMontage();
  const int count = chain.Slots().Count();
  if (!montage || from < 0 || to < 0 || from >= count || to >= count || from == to)
    return ESubmitted::kNothingToChange;
  return montage->SubmitOperation(
      std::unique_ptr<TOp_SwapClipEffects>(new TOp_SwapClipEffects(*montage, chain, QList<int>(), from, to)));
}

QString TOp_SwapClipEffects::GetDetailedDescription() const
{
  const TDspUnit* chain = m_location.Find(m_montage);
  if (!chain)
    return QString();
  return m_order.isEmpty() ? Tr("Move effect #%1 to position #%2 (object: %3)")
                                 .arg(m_from)
                                 .arg(m_to)
                                 .arg(chain->GetDisplayName(2))
                           : Tr("Reorder effects for %1").arg(chain->GetDisplayName(2));
}

bool TOp_SwapClipEffects::Execute(int notify)
{
  Swap(notify);
  return true;
}

void TOp_SwapClipEffects::Swap(int notify)
{
  TDspUnit* chain = m_location.Find(m_montage);
  if (!chain)
    return;
  {
    QMutexLocker lock(m_montage.GetMutex());
    TPluginSlotList& list = chain->Slots();
    if (m_order.isEmpty()) {
      if (m_from >= list.Count() || m_to >= list.Count())
        return;
      QList<int> order = list.GetSlotIds();
      order.move(m_from, m_to);
      list.Reorder(order);
      std::swap(m_from, m_to);
    } else {
      const QList<int> current = list.GetSlotIds();
      list.Reorder(m_order);
      m_order = current;
    }
  }
  if (notify)
    chain->NotifyChange(EMontageChange::kSlotsReordered, -1);
}

TSubmitResult ReorderEffects(TDspUnit& chain, const QList<int>& order)
{
  TMontage* montage = chain.GetMontage();
  if (!montage || order == chain.Slots().GetSlotIds())
    return ESubmitted::kNothingToChange;
  return montage->SubmitOperation(
      std::unique_ptr<TOp_SwapClipEffects>(new TOp_SwapClipEffects(*montage, chain, order, 0, 0)));
}
