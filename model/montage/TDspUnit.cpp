/*
 * Manages the chain of plug-in slots of a clip, a track or the montage output; m_kind tells which.
 * SetSlot is the way in for an edit: it writes the slot through ApplySlot, under the montage's
 * mutex when there is a montage, and then either submits an undo step or posts the change itself.
 * A unit without a montage can still be edited, but its plug-ins are not started and no change is
 * posted.
 */
#include "model/montage/TDspUnit.h"

#include "model/montage/MontageIds.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>

TDspUnit::TDspUnit(EKind kind) : m_kind(kind), m_serial(NextMontageId(EMontageCounter::kChain)) {}

TDspUnit::~TDspUnit()
{
  m_liveTag = 0;
  m_chainWindow = nullptr;
}

TDspUnit::TDspUnit(const TDspUnit& other)
    : m_slots(other.m_slots), m_bypassAll(other.m_bypassAll), m_kind(other.m_kind),
      m_serial(NextMontageId(EMontageCounter::kChain))
{
}

// The unit keeps its own serial and so its place in CompareByName. The current slot and the chain
// window belonged to the old contents and are let go.
TDspUnit& TDspUnit::operator=(const TDspUnit& other)
{
  if (&other == this)
    return *this;
  m_slots = other.m_slots;
  m_bypassAll = other.m_bypassAll;
  m_kind = other.m_kind;
  m_currentSlotId = 0;
  m_chainWindow = nullptr;
  return *this;
}

void TDspUnit::NotifyChange(EMontageChange code, int slot)
{
  if (TMontage* montage = GetMontage())
    montage->Changes().PostChain(code, *this, slot);
}

EMontagePluginContext TDspUnit::GetPluginContext() const
{
  switch (m_kind) {
  case kClipChain:
    return EMontagePluginContext::kClip;
  case kTrackChain:
    return EMontagePluginContext::kTrack;
  default:
    return EMontagePluginContext::kOutput;
  }
}

bool TDspUnit::InstantiateEffects(TMontage& montage, bool reportFailures, QStringList* failedNames,
                                  TLoadProgress* progress)
{
  // A failure doesn't end the loop, so the remaining plug-ins still load and can add their names
  // to failedNames.
  bool allRunning = true;
  for (const auto& slot : m_slots) {
    if (!slot->IsOccupied())
      continue;
    if (progress) {
      ++progress->counter;
      if (progress->report)
        progress->report(
            progress->counter,
            QCoreApplication::translate("Montage", "Loading plug-in: %1").arg(slot->GetIdentity().GetName()));
    }
    // Every slot whose plug-in cannot run counts, so the montage reports
    // the failure instead of a successful load.
    if (!slot->Instantiate(montage, reportFailures, failedNames, GetPluginContext()))
      allRunning = false;
  }
  return allRunning;
}

// Grows the chain when the index lies past its end. The result tells whether the slot differed
// beforehand, not whether its plug-in could be started.
bool TDspUnit::ApplySlot(const TPluginSlot& source, int index)
{
  if (index < 0)
    return false;
  m_slots.EnsureSlotCount(index + 1);
  TPluginSlot& target = *m_slots.At(index);
  const int differences = target.Compare(source, true);
  if (differences) {
    // Another plug-in replaces the whole slot. With the same plug-in only the preset and the
    // settings below are carried over, and a hosted plug-in gets the new preset through
    // RestoreState.
    if (!target.GetIdentity().HasSameKey(source.GetIdentity())) {
      target.RemovePlugin(false);
      target = source;
    } else if (source.GetPresetState().valid) {
      if (target.GetPresetState() != source.GetPresetState()) {
        target.PresetState() = source.GetPresetState();
        if (IMontageSlotPlugin* plugin = target.GetHostedPlugin())
          plugin->RestoreState(target.GetPresetState());
        else if (TMontage* montage = GetMontage())
          (void)target.Instantiate(*montage, false, nullptr, GetPluginContext()); // a failure stays marked
      }
    } else {
      target.PresetState().Clear();
    }
    target.SetLevel(source.GetLevel());
    target.SetBypass(source.IsBypassed());
    target.SetMixMode(source.GetMixMode());
    target.SetChannelProcessing(source.GetChannelProcessing());
    target.SetTail(source.GetTail());
    target.SetDisconnected(false);
  }
  if (TMontage* montage = GetMontage())
    (void)target.Instantiate(*montage, false, nullptr, GetPluginContext()); // a failure stays marked
  return differences != 0;
}

void TDspUnit::SetSlot(const TPluginSlot& source, int index, bool undoable)
{
  if (!source.IsOccupied())
    return;
  // An index outside the chain appends: with 3 slots, index 7 or -1 fills the new slot 3.
  if (index < 0 || index >= m_slots.Count()) {
    m_slots.InsertEmptySlot(m_slots.Count());
    index = m_slots.Count() - 1;
  }
  TPluginSlot& target = *m_slots.At(index);
  // Must come before the copy, so that the undo step's previous slot includes the captured state.
  target.CaptureState();
  const TPluginSlot previous(target);
  bool changed = false;
  if (TMontage* montage = GetMontage()) {
    QMutexLocker lock(montage->GetMutex());
    changed = ApplySlot(source, index);
  } else {
    changed = ApplySlot(source, index);
  }
  // The slot is set already: the step records that for undo and tells the
  // views; a change left without a step still reaches them.
  TMontage* montage = undoable ? GetMontage() : nullptr;
  // The mutex is already released here. A step that was done ends the call, so the change is not
  // posted a second time below.
  if (montage && WasDone(SubmitChangeEffect(*montage, *this, index, previous)))
    return;
  if (changed)
    NotifyChange(EMontageChange::kSlotSet, index);
}

void TDspUnit::ReloadEffects(bool instantiate)
{
  TMontage* montage = GetMontage();
  if (!montage)
    return;
  if (instantiate)
    for (const auto& slot : m_slots)
      if (slot->IsOccupied())
        (void)slot->Instantiate(*montage, false, nullptr, GetPluginContext()); // a failure stays marked
  // Slot -1 stands for no single slot, as the whole chain is meant.
  NotifyChange(EMontageChange::kChainReloaded, -1);
}

void TDspUnit::CloseEditors()
{
  m_slots.CloseEditors(false, nullptr);
  // The chain window is the gui's; it closes through its own slot.
  if (QObject* window = m_chainWindow.data())
    QMetaObject::invokeMethod(window, "close", Qt::DirectConnection);
}

void TDspUnit::SetCurrentSlot(int index)
{
  const TPluginSlot* slot = m_slots.At(index);
  // Keeps the slot's serial and not its index, so the choice doesn't depend on the slot's place in
  // the chain. An index without a slot clears it to 0.
  m_currentSlotId = slot ? slot->GetSerial() : 0;
}

bool TDspUnit::IsStereo() const
{
  // The casts are unchecked: the kind must match the class the unit really is.
  switch (m_kind) {
  case kClipChain:
    return static_cast<const TClip*>(this)->GetChannelSet().GetChannelCount() == 2;
  case kTrackChain:
    return static_cast<const TAudioTrack*>(this)->GetChannelCount() == 2;
  case kOutputChain: {
    const TMontage* montage = GetMontage();
    return montage && montage->GetChannelCount() == 2;
  }
  }
  return false;
}

// Names that differ only in case count as equal, and the serial then decides, so that two units
// with different serials never tie and a sort gives a fixed order.
int TDspUnit::CompareByName(const TDspUnit& other) const
{
  const int byName = GetDisplayName(0).compare(other.GetDisplayName(0), Qt::CaseInsensitive);
  if (byName != 0)
    return byName < 0 ? -1 : 1;
  if (m_serial == other.m_serial)
    return 0;
  return m_serial < other.m_serial ? -1 : 1;
}
