/*
 * Runs the live master section: an array of plug-in slots plus the built-in resampler, master
 * level and dither, which are all elements of one audio queue. Open puts the built-ins into the
 * queue; later InsertPlugin, ClearSlot and MoveSlot keep the queue and the slot array in step.
 * Solo, metering and locks are recorded beside the slots, so code that changes a slot has to
 * update them too. Changes are announced by signals, and notices that may come from the queue's
 * thread are passed on as queued calls. BuildRenderChain describes the chain for a rendering with
 * cloned parameters.
 */
#include "engine/master/TMasterSection.h"

#include "engine/master/IMasterSectionWindows.h"
#include "engine/master/MasterSectionBuiltIns.h"
#include "engine/master/PluginPlacements.h"
#include "engine/master/TMasterSectionSignaler.h"
#include "engine/processing/AudioQueueReports.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioQueue.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPlugin.h"
#include "engine/processors/builtin/DitherOpcodes.h"
#include "engine/processors/builtin/TMasterVolumeOpcodes.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"
#include "foundation/core/Logging.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppEventTypes.h"
#include "model/audio/LevelMath.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cmath>

THook<IMasterSectionWindows> g_masterSectionWindows("MasterSectionWindows", EHookNeed::kOptional);

namespace {

// A QPointer turns null when the section is destroyed, so Global() then returns null instead of a
// dangling pointer.
QPointer<TMasterSection> g_masterSection;
// Depths and not flags, because the scopes can nest: an inner scope takes off only its own step,
// on an early return as well.
int g_insertionDepth = 0;
int g_resetDepth = 0;

// Raises a process-wide counter for the duration of a scope.
class TDepth
{
public:
  explicit TDepth(int& counter) : m_counter(counter) { ++m_counter; }
  ~TDepth() { --m_counter; }

private:
  int& m_counter;
};

// Null yields a default record, which lets callers pass an empty slot without testing it first.
TElementSettings ReadRecord(TPlugin* element)
{
  TElementSettings record;
  if (element)
    element->Dispatch(kOpGetSettings, &record);
  return record;
}

// Replaces the whole record, so callers read it, alter the fields they mean and write it back; a
// record built from scratch would wipe the others. The cast is needed because Dispatch takes a
// non-const pointer.
void WriteRecord(TPlugin* element, const TElementSettings& record)
{
  if (element)
    element->Dispatch(kOpSetSettings, const_cast<TElementSettings*>(&record));
}

// This is the element's own processing switch, as set by kOpSetBypass. It is separate from the
// "off" field of the settings record, which SetSlotValue and Solo change. Null counts as not off,
// so callers test for null themselves.
bool IsOff(const TPlugin* element)
{
  return element && element->IsBypassed();
}

void StartMeter(TPlugin* element)
{
  if (element) {
    element->Dispatch(kOpOutputPeaksOn);
    element->Dispatch(kOpOutputOversOn);
  }
}

void StopMeter(TPlugin* element)
{
  if (element) {
    element->Dispatch(kOpOutputPeaksOff);
    element->Dispatch(kOpOutputOversOff);
  }
}

// Switches an element's bypass between the queue's blocks: the switch stops
// or starts the element's processing, which must not run beside its Process.
void SwitchBypass(TAudioQueue* queue, TPlugin* element, int value)
{
  const auto work = [element, value] { element->Dispatch(kOpSetBypass, nullptr, value); };
  // With no queue there are no blocks to wait for, and the switch runs directly.
  if (queue)
    queue->RunBetweenBlocks(work);
  else
    work();
}

// Gives 0 for a missing resampler or parameter set, the same value that stands for following the
// stream's rate.
double ResamplerRateParameter(const TPlugin* resampler)
{
  TOpcodes* set = resampler ? TOpcodes::From(resampler->parameters) : nullptr;
  return set ? set->GetValue(TResamplerOpcodes::kRate) : 0.0;
}

} // namespace

TMasterSection::TMasterSection()
{
  RegisterSlotIndexMetaType();
  m_channelGains.fill(1.0f);
  // 255 marks a channel that is not in use and a channel without a partner.
  m_channelMap.fill(255);
  m_channelPartner.fill(255);
  RebuildChannelMaps();
}

TMasterSection::~TMasterSection()
{
  qCInfo(LogQuitting) << "~TMasterSection";
}

TMasterSection* TMasterSection::Global()
{
  return g_masterSection.data();
}

int TMasterSection::InsertionDepth()
{
  return g_insertionDepth;
}

int TMasterSection::ResetDepth()
{
  return g_resetDepth;
}

bool TMasterSection::Shutting()
{
  return TAppRunState::IsShuttingDown();
}

int TMasterSection::QueueStatus() const
{
  int status = TAudioQueue::kStatusUndefined;
  if (m_queue)
    m_queue->GetStatus(status);
  return status;
}

// ---------------------------------------------------------------------------
// Opening

void TMasterSection::AttachBuiltIn(TPlugin* element)
{
  element->Dispatch(kOpAttachEditor, static_cast<QObject*>(this));
  element->secondFlag = 1; // the built-in flag
}

// Builds the chain from its end to its start, because each insertion names the element it goes in
// front of: the dither before the output, the master level before the placeholder or the dither,
// the resampler before the master level. A missing or failed queue gives false before m_queue is
// set. A built-in that cannot be made stays null and Open still succeeds.
bool TMasterSection::Open(TAudioQueue* queue, bool finalPanel, bool openFlag)
{
  m_hasFinalPanel = finalPanel;
  m_openFlag = openFlag;
  m_queueStarted = false;
  int status = TAudioQueue::kStatusError;
  if (!queue || !queue->GetStatus(status) || status == TAudioQueue::kStatusError)
    return false;
  m_queue = queue;
  m_channelGains.fill(1.0f);
  for (auto& values : m_levelValues)
    values.fill(0.f);
  queue->SetRearrangeReceiver(this);
  queue->SetNotifyHook([this](int event, TPlugin*) {
    // The queue's thread: only a queued emission reaches the windows.
    if ((event == TAudioQueue::kNotifyBypassed || event == TAudioQueue::kNotifyActive) && !Shutting())
      QMetaObject::invokeMethod(
          this, [this] { emit SignalDataChange(-1); }, Qt::QueuedConnection);
  });

  TPlugin* output = queue->FindByLocation(kLocationOutput);
  m_dither = queue->RearrangeQueue(output, MasterDitherRef(), nullptr, nullptr, kLocationFinal, 0);
  if (m_dither) {
    // Starts out as stereo, with channel codes 0 and 1, until the queue reports its real format.
    m_channelCount = m_displayChannelCount = m_reportedChannelCount = 2;
    m_channelMapWord = 0x10;
    RebuildChannelMaps();
    m_sampleRate = m_dither->Dispatch(kOpGetSampleRate);
    AttachBuiltIn(m_dither);
    // The dither element stays in the queue from here on. Its kActive parameter and
    // m_internalDither decide whether it works, so switching it needs no rearranging.
    m_internalDither = false;
    SetDitherActive(false);
  }
  TPlugin* before = queue->FindByLocation(kLocationPlaceholder);
  m_masterLevel = queue->RearrangeQueue(before ? before : m_dither, MasterVolumeRef(), nullptr, nullptr,
                                        kLocationMasterLevel, 0);
  if (m_masterLevel) {
    // The master level is metered from the start because MonitoredElement falls back to it when no
    // slot is monitored.
    StartMeter(m_masterLevel);
    AttachBuiltIn(m_masterLevel);
    ApplyGains();
  }
  m_resampler =
      queue->RearrangeQueue(m_masterLevel, MasterResamplerRef(), nullptr, nullptr, kLocationResampler, 0);
  if (m_resampler) {
    // Off from the start, without the switch's restart of processing.
    m_resampler->bypass.store(1);
    AttachBuiltIn(m_resampler);
  }
  // Only follow mode reacts to a new streaming configuration: its rate of 0 is applied again. A
  // fixed rate stays as chosen.
  connect(&TAppNotices::Instance(), &TAppNotices::SignalAudioStreamingConfig, this, [this] {
    if (m_resamplingMode != kResamplingFollow)
      return;
    SetResamplerRate(0, false);
    emit SignalSampleRateSettingChange(kResamplingFollow, 0);
    emit SignalDataChange(-1);
  });
  m_queueStarted = queue->IsLaunched();
  return true;
}

// ---------------------------------------------------------------------------
// Queries

TPlugin* TMasterSection::GetSlotElement(slotIndex_t slot) const
{
  if (!IsValidSlot(slot))
    return nullptr;
  if (slot == kResamplingSlot)
    return m_resampler;
  // A plug-in placed in the final slot takes precedence; the built-in dither shows there only
  // while m_internalDither is set.
  if (slot == kFinalSlot)
    return m_slots[kFinalSlot] ? m_slots[kFinalSlot] : (m_internalDither ? m_dither : nullptr);
  return m_slots[size_t(slot)];
}

// Reads the slot array alone. A built-in that occupies the resampling or final slot comes back as
// null here, while GetSlotElement returns it.
TPlugin* TMasterSection::SlotAt(slotIndex_t slot) const
{
  return IsValidSlot(slot) ? m_slots[size_t(slot)] : nullptr;
}

// The dither maps to the final slot even while it is switched off. The master level belongs to no
// slot and gives -1.
slotIndex_t TMasterSection::SlotIndexOf(const TPlugin* plugin) const
{
  if (!plugin)
    return -1;
  if (plugin == m_dither)
    return kFinalSlot;
  if (plugin == m_resampler)
    return kResamplingSlot;
  for (slotIndex_t i = 0; i < kSlotCount; ++i)
    if (m_slots[size_t(i)] == plugin)
      return i;
  return -1;
}

// Without force, the dither and the master level are returned only when they differ from their
// neutral state: internal dither chosen, a gain other than 1, or a mix mode other than 0. The
// resampler and the slots ignore force.
TPlugin* TMasterSection::ElementByPersistentIndex(int persistent, bool force) const
{
  switch (persistent) {
  case kPersistentResampler:
    return m_resampler;
  case kPersistentOldFinal:
    return force || m_internalDither ? m_dither : nullptr;
  case kPersistentMasterLevel: {
    bool neutral = m_mixMode == 0;
    for (int i = 0; i < m_channelCount && i < kChannels; ++i)
      neutral = neutral && m_channelGains[size_t(i)] == 1.0f;
    return force || !neutral ? m_masterLevel : nullptr;
  }
  case kPersistentFinal:
    return m_slots[kFinalSlot];
  default:
    return IsEffectSlot(persistent) ? m_slots[size_t(persistent)] : nullptr;
  }
}

bool TMasterSection::QuerySlotFlag(slotIndex_t slot) const
{
  TPlugin* element = GetSlotElement(slot);
  return element && ReadRecord(element).off != 0;
}

bool TMasterSection::IsSlotActive(slotIndex_t slot) const
{
  TPlugin* element = GetSlotElement(slot);
  return element && !IsOff(element);
}

bool TMasterSection::IsSlotLocked(slotIndex_t slot) const
{
  TPlugin* element = GetSlotElement(slot);
  return IsLocked(element);
}

int GetPluginChannelProcessing(const TPlugin* plugin)
{
  return plugin ? ReadRecord(const_cast<TPlugin*>(plugin)).channelProcessing : 0;
}

int TMasterSection::GetSlotChannelProcessing(slotIndex_t slot) const
{
  return GetPluginChannelProcessing(GetSlotElement(slot));
}

// Falls back to the section's channel count when the slot is empty or its processing element does
// not exist.
int TMasterSection::GetSlotChannelCount(slotIndex_t slot) const
{
  TPlugin* element = GetSlotElement(slot);
  return element && element->element ? element->element->GetInputChannels() : m_channelCount;
}

bool TMasterSection::IsQbxSlot(slotIndex_t slot) const
{
  TPlugin* element = GetSlotElement(slot);
  return element && (element->ref.GetType() == kPluginTypeQbx3 || element->ref.GetType() == kPluginTypeQbx2);
}

std::vector<TPlugin*> TMasterSection::FinalSlotPlugins() const
{
  if (m_slots[kFinalSlot])
    return {m_slots[kFinalSlot]};
  if (m_internalDither && m_dither)
    return {m_dither};
  return {};
}

// The resampling slot is passed over because its built-in would count even with no plug-in loaded.
// The internal dither does count, by way of the final slot.
bool TMasterSection::HasLivePlugins() const
{
  for (slotIndex_t i = 0; i < kSlotCount; ++i) {
    if (i == kResamplingSlot)
      continue;
    if (TPlugin* element = GetSlotElement(i); element && !element->IsClosing())
      return true;
  }
  return false;
}

// An empty set of effect slots gives false: there must be at least one effect, and all of them
// bypassed.
bool TMasterSection::AreAllEffectsBypassed() const
{
  bool any = false;
  for (slotIndex_t i = 0; i < kEffectSlotCount; ++i) {
    if (TPlugin* element = m_slots[size_t(i)]) {
      any = true;
      if (!ReadRecord(element).off)
        return false;
    }
  }
  return any;
}

// Counts up to the last filled slot, gaps included: with plug-ins in slots 0 and 3 the result is
// 4.
int TMasterSection::VisibleEffectSlotCount() const
{
  for (slotIndex_t i = kEffectSlotCount - 1; i >= 0; --i)
    if (m_slots[size_t(i)])
      return i + 1;
  return 0;
}

namespace {

// The range of slots a shift works in; false for slots that do not shift.
bool ShiftRange(slotIndex_t slot, bool internalDither, slotIndex_t& first, slotIndex_t& last)
{
  if (IsEffectSlot(slot)) {
    first = 0;
    last = kEffectSlotCount - 1;
    return true;
  }
  if (slot == kFinalSlot && !internalDither) {
    // A range of one slot has no gap to move into, so both CanShift tests come out false for the
    // final slot.
    first = last = kFinalSlot;
    return true;
  }
  return false;
}

} // namespace

// Skips empty slots from the given one on, then the run of plug-ins behind them, and succeeds if
// an empty slot follows within the range. With plug-ins in 2 and 3 and slot 4 free, a start at 1
// walks to 2 and stops at 4.
bool TMasterSection::CanShiftDown(slotIndex_t slot) const
{
  slotIndex_t first, last;
  if (!ShiftRange(slot, m_internalDither, first, last))
    return false;
  slotIndex_t i = slot;
  while (i <= last && !m_slots[size_t(i)])
    ++i;
  if (i > last)
    return false;
  while (i <= last && m_slots[size_t(i)])
    ++i;
  return i <= last;
}

// The mirror image, walking towards slot 0. With plug-ins in 1 and 2 and slot 0 free the walk from
// 2 ends at 0 and succeeds; with slot 0 filled as well it ends at -1 and fails.
bool TMasterSection::CanShiftUp(slotIndex_t slot) const
{
  slotIndex_t first, last;
  if (!ShiftRange(slot, m_internalDither, first, last))
    return false;
  slotIndex_t i = slot;
  while (i >= first && !m_slots[size_t(i)])
    --i;
  if (i < first)
    return false;
  while (i >= first && m_slots[size_t(i)])
    --i;
  return i >= first;
}

// Elements that are switched off are left out of both counts, so a chain of nothing but those
// reads as empty. One effect without bypass is enough for the active state.
int TMasterSection::GetEffectPanelState() const
{
  int live = 0;
  int bypassed = 0;
  for (slotIndex_t i = 0; i < kEffectSlotCount; ++i) {
    TPlugin* element = m_slots[size_t(i)];
    if (!element || IsOff(element))
      continue;
    ++live;
    bypassed += ReadRecord(element).off ? 1 : 0;
  }
  if (live == 0)
    return kPanelEmpty;
  return bypassed == live ? kPanelBypassed : kPanelActive;
}

int TMasterSection::GetFinalPanelState() const
{
  if (!m_hasFinalPanel)
    return kPanelEmpty;
  TPlugin* element = GetSlotElement(kFinalSlot);
  if (!element || IsOff(element))
    return kPanelEmpty;
  return ReadRecord(element).off ? kPanelBypassed : kPanelActive;
}

// The rate factor is tested before the mode: a resampler that is on but converts nothing gives 2
// in either mode. Otherwise a fixed rate gives 1 and following gives 3.
int TMasterSection::GetResamplingState() const
{
  if (!m_resampler || IsOff(m_resampler))
    return 0;
  if (m_resampler->element && m_resampler->element->GetRateFactor() == 1.0)
    return 2;
  return m_resamplingMode == kResamplingFixed ? 1 : 3;
}

int TMasterSection::GetMasterLevelState() const
{
  // Mode 0 changes nothing for any channel count, mode 6 counts as neutral only with two channels,
  // and the other modes only with one.
  const bool neutralMix =
      m_mixMode == 0 || (m_mixMode != 6 && m_channelCount == 1) || (m_mixMode == 6 && m_channelCount == 2);
  bool unitGains = true;
  for (int i = 0; i < m_channelCount && i < kChannels; ++i)
    unitGains = unitGains && m_channelGains[size_t(i)] == 1.0f;
  if (neutralMix && unitGains)
    return kPanelEmpty;
  return m_masterLevel && ReadRecord(m_masterLevel).off ? kPanelBypassed : kPanelActive;
}

// ---------------------------------------------------------------------------
// Per-slot state

bool TMasterSection::SetSlotValue(slotIndex_t slot, bool bypass, bool checkSolo, int bypassMode)
{
  TPlugin* element = GetSlotElement(slot);
  if (!element)
    return false;
  // The record is read first so that the channel processing, and the mode when bypassMode is -1,
  // survive the write. The result is the earlier bypass state, or false for a slot without an
  // element.
  TElementSettings record = ReadRecord(element);
  const bool previous = record.off != 0;
  record.off = bypass ? 1 : 0;
  if (bypassMode != -1)
    record.mode = bypassMode;
  WriteRecord(element, record);
  if (checkSolo)
    CheckSolo();
  emit SignalDataChange(-1);
  return previous;
}

void TMasterSection::Solo(slotIndex_t slot, bool on)
{
  if (!IsEffectSlot(slot))
    return;
  // The bypass states are saved only when no solo is running. Going from solo on slot 1 to solo on
  // slot 3 thus keeps the states from before the first solo, not those the solo itself imposed.
  if (on && m_soloSlot == -1) {
    for (slotIndex_t i = 0; i < kEffectSlotCount; ++i) {
      TPlugin* element = m_slots[size_t(i)];
      const TElementSettings record = ReadRecord(element);
      m_soloSavedBypass[size_t(i)] = element && record.off != 0;
      m_soloSavedBypassMode[size_t(i)] = element ? record.mode : 0;
    }
  }
  if (on) {
    for (slotIndex_t i = 0; i < kEffectSlotCount; ++i) {
      TPlugin* element = m_slots[size_t(i)];
      if (!element || IsOff(element))
        continue;
      TElementSettings record = ReadRecord(element);
      record.off = i == slot ? 0 : 1;
      WriteRecord(element, record);
    }
    m_soloSlot = slot;
  } else if (m_soloSlot != -1) {
    for (slotIndex_t i = 0; i < kEffectSlotCount; ++i) {
      TPlugin* element = m_slots[size_t(i)];
      if (!element || IsOff(element))
        continue;
      TElementSettings record = ReadRecord(element);
      record.off = m_soloSavedBypass[size_t(i)] ? 1 : 0;
      // A saved mode of -1 leaves the element's current mode alone.
      if (m_soloSavedBypassMode[size_t(i)] != -1)
        record.mode = m_soloSavedBypassMode[size_t(i)];
      WriteRecord(element, record);
    }
    m_soloSlot = -1;
  }
  CheckSolo();
  emit SignalDataChange(-1);
}

// Drops the solo mark once it no longer holds: a second effect is audible, or the soloed slot is
// empty or bypassed. The bypass states themselves are not restored here; that is done by Solo with
// on set to false.
void TMasterSection::CheckSolo()
{
  if (m_soloSlot < 0)
    return;
  int unbypassed = 0;
  for (slotIndex_t i = 0; i < kEffectSlotCount; ++i)
    if (TPlugin* element = m_slots[size_t(i)]; element && !ReadRecord(element).off)
      ++unbypassed;
  const bool soloBypassed = !m_slots[size_t(m_soloSlot)] || ReadRecord(m_slots[size_t(m_soloSlot)]).off;
  if (unbypassed > 1 || soloBypassed)
    m_soloSlot = -1;
}

void TMasterSection::SetActiveSlot(slotIndex_t slot, bool on)
{
  // The old meter must stop before m_monitoredSlot changes, because MonitoredElement finds the
  // element through that field.
  StopMeter(MonitoredElement());
  m_monitoredSlot = on ? slot : -1;
  StartMeter(MonitoredElement());
  emit SignalDataChange(-1);
}

// More than a getter. A monitored slot that has become empty is forgotten and the master level
// steps in, and its meter is started. A pending reset from InsertPlugin or ClearSlot also starts
// the meter of the element returned here, once.
TPlugin* TMasterSection::MonitoredElement()
{
  TPlugin* element = nullptr;
  bool fellBack = false;
  if (m_monitoredSlot >= 0) {
    element = GetSlotElement(m_monitoredSlot);
    if (!element) {
      m_monitoredSlot = -1;
      fellBack = true;
    }
  }
  if (!element)
    element = m_masterLevel;
  if (fellBack || m_meterResetPending) {
    StartMeter(element);
    m_meterResetPending = false;
  }
  return element;
}

void TMasterSection::RearrangeWithoutChange()
{
  if (m_queue)
    m_queue->RearrangeQueue(nullptr, TPluginRef(), nullptr, nullptr, -1, 0);
}

// Switches an element's processing, and not its bypass record, then returns whether it is on. The
// result can differ from the request, since an element with an error may stay off and a source
// refuses to be switched off.
bool TMasterSection::SetSlotProperty(slotIndex_t slot, bool active)
{
  TPlugin* element = GetSlotElement(slot);
  if (!element)
    return false;
  const int result = element->Dispatch(kOpGetLastResult);
  const int queueId = m_queue ? m_queue->GetId() : 0;
  if (active) {
    // Three cases: without an earlier error the switch is enough; with one, a queue that is not
    // running is rearranged first and the result is asked for again; while the queue runs, the
    // error is only reported.
    if (result == 0) {
      SwitchBypass(m_queue, element, 0);
    } else if (QueueStatus() != TAudioQueue::kStatusRunning) {
      if (m_queue && m_queue->RearrangeQueue(nullptr, TPluginRef(), nullptr, nullptr, -1, 0)) {
        SwitchBypass(m_queue, element, 0);
        if (const int again = element->Dispatch(kOpGetLastResult); again != 0)
          ReportAudioEngineError(queueId, element->GetName(), again, 0, 0);
      }
    } else {
      ReportAudioEngineError(queueId, element->GetName(), result, 0, 0);
    }
    // Brings the resampling mode in line with the switch. When SetResampling itself made this call
    // the mode is already stored, so the nested call returns at once.
    if (element == m_resampler && !IsOff(element)) {
      const double rate = ResamplerRateParameter(m_resampler);
      if (rate != 0)
        SetResampling(kResamplingFixed, int(rate));
      else
        SetResampling(kResamplingFollow, 0);
    }
  } else if (element->ref.GetType() & kPluginTypeSourceBit) {
    // An element with the source bit keeps running; the request ends in a report.
    ReportAudioEngineError(queueId, element->GetName(), 2027, 0, 0);
  } else {
    SwitchBypass(m_queue, element, 1);
    if (element == m_resampler)
      SetResampling(kResamplingOff, 44100);
    // Switching off any slot ends both solo and slot metering, even when another slot was
    // concerned.
    m_soloSlot = -1;
    m_monitoredSlot = -1;
  }
  RearrangeWithoutChange();
  emit SignalDataChange(-1);
  return !IsOff(element);
}

void TMasterSection::SetSlotLocked(slotIndex_t slot, bool locked)
{
  TPlugin* element = GetSlotElement(slot);
  if (!element)
    return;
  // Locks are held by element and not by slot index, so a lock travels with its plug-in when
  // MoveSlot changes the slot.
  if (locked)
    m_locked.insert(element);
  else
    m_locked.erase(element);
  emit SignalDataChange(-1);
}

void TMasterSection::SetSlotChannelProcessing(slotIndex_t slot, int value)
{
  TPlugin* element = GetSlotElement(slot);
  if (!element)
    return;
  TElementSettings record = ReadRecord(element);
  record.channelProcessing = value;
  WriteRecord(element, record);
  emit SignalDataChange(slot);
}

void TMasterSection::BypassAllEffects(bool on)
{
  for (slotIndex_t i = 0; i < kEffectSlotCount; ++i) {
    TPlugin* element = m_slots[size_t(i)];
    if (!element)
      continue;
    if (on) {
      m_soloSavedBypass[size_t(i)] = ReadRecord(element).off != 0;
      // checkSolo is false because the chain is only half changed inside this loop; CheckSolo runs
      // once at the end.
      SetSlotValue(i, true, false, -1);
    } else {
      // Releasing does not bring back the saved states. Without a solo each effect loses its
      // bypass; with one, only the soloed effect does.
      SetSlotValue(i, m_soloSlot >= 0 && i != m_soloSlot, false, -1);
    }
  }
  if (on)
    m_soloSlot = -1;
  CheckSolo();
  emit SignalDataChange(-1);
}

// ---------------------------------------------------------------------------
// Master level

void TMasterSection::ApplyGains()
{
  if (!m_masterLevel)
    return;
  if (auto* set = dynamic_cast<TMasterVolumeOpcodes*>(TOpcodes::From(m_masterLevel->parameters))) {
    // The clamp keeps the count between one channel and the size of the gain array. SetGains fills
    // the parameter set, and SetParameter then hands the changed values to the element.
    set->SetGains(m_channelGains.data(), std::clamp(m_channelCount, 1, kChannels));
    m_masterLevel->SetParameter(m_masterLevel->parameters, TOpcodes::kSelectChanged);
  }
}

void TMasterSection::SetMasterLevelParameter(int index, double value)
{
  if (!m_masterLevel)
    return;
  if (TOpcodes* set = TOpcodes::From(m_masterLevel->parameters)) {
    set->SetValue(index, value);
    m_masterLevel->SetParameter(m_masterLevel->parameters, TOpcodes::kSelectChanged);
  }
}

void TMasterSection::SetChannelGain(int channel, float gain)
{
  // A negative channel means all of them. A channel beyond the array returns early, with no
  // signal.
  if (channel < 0)
    m_channelGains.fill(gain);
  else if (channel < kChannels)
    m_channelGains[size_t(channel)] = gain;
  else
    return;
  ApplyGains();
  emit SignalLevelChange();
}

void TMasterSection::SetLinkedChannelGain(int channel, bool link, float gain)
{
  if (channel < 0 || channel >= kChannels)
    return;
  const float old = m_channelGains[size_t(channel)];
  m_channelGains[size_t(channel)] = gain;
  if (link) {
    auto follow = [&](int other) {
      if (other < 0 || other >= kChannels || other == channel)
        return;
      float& g = m_channelGains[size_t(other)];
      // A linked channel keeps its ratio to the moved one: moving from 0.5 to 0.25 takes a partner
      // at 0.8 to 0.4. Equal gains are copied, which avoids rounding drift, and an old gain of 0
      // is copied too because it cannot serve as a divisor.
      g = g == old || old == 0.f ? gain : g * (gain / old);
    };
    // With eight channels all of them follow. With one, channels 0 and 1 move together. Other
    // counts use the partner table, where 255 means that nothing follows.
    if (m_channelCount == 8) {
      for (int i = 0; i < kChannels; ++i)
        follow(i);
    } else if (m_channelCount == 1) {
      follow(channel == 0 ? 1 : 0);
    } else if (m_channelPartner[size_t(channel)] != 255) {
      follow(m_channelPartner[size_t(channel)]);
    }
  }
  ApplyGains();
  emit SignalLevelChange();
}

void TMasterSection::SetAllChannelGains(float gain)
{
  m_channelGains.fill(gain);
  ApplyGains();
  emit SignalLevelChange();
}

// Only the channels in use are looked at, and the result is 0 when there are none.
float TMasterSection::MaxChannelGain() const
{
  float result = 0.f;
  for (int i = 0; i < m_channelCount && i < kChannels; ++i)
    result = std::max(result, m_channelGains[size_t(i)]);
  return result;
}

void TMasterSection::ChangeMasterGainDb(double dB)
{
  // Decibels to an amplitude factor: -20 dB gives 0.1 and 0 dB gives 1.
  const double factor = std::pow(10.0, dB / 20.0);
  const double low = DbToGain(-96);
  const double high = DbToGain(10);
  for (float& gain : m_channelGains) {
    // Each channel is limited on its own, so channels can lose their ratio at the ends of the
    // range. A gain of 0 is raised to the -96 dB floor.
    const double value = std::clamp(double(gain) * factor, low, high);
    // Values within a millionth of 1 are snapped to exactly 1, since the neutral tests in this
    // class compare gains with ==. Going down 6 dB and up again would otherwise leave a tiny
    // remainder.
    gain = std::fabs(value - 1.0) <= 1e-6 ? 1.0f : float(value);
  }
  ApplyGains();
  emit SignalLevelChange();
}

void TMasterSection::ResetChannelGains()
{
  m_channelGains.fill(1.0f);
  ApplyGains();
  emit SignalLevelChange();
}

void TMasterSection::ApplyMixMode()
{
  if (Shutting())
    return;
  // The parameter takes the mode in hundredths, so mode 6 is sent as 0.06.
  SetMasterLevelParameter(TMasterVolumeOpcodes::kMix, m_mixMode / 100.0);
  emit SignalMixChange();
}

void TMasterSection::RebuildChannelMaps()
{
  const int n = m_channelCount;
  // Each channel's code is four bits of the map word, lowest channel first. For two channels and
  // 0x10 the codes are 0 and 1, and the unused channels get 255.
  for (int i = 0; i < kChannels; ++i)
    m_channelMap[size_t(i)] = i < n ? quint8((m_channelMapWord >> (4 * i)) & 0xF) : 255;
  for (int i = 0; i < kChannels; ++i) {
    quint8 partner = 255;
    if (i < n) {
      const int code = m_channelMap[size_t(i)];
      int paired = -1;
      // Codes pair up by their sum: 0 with 1, and 5 with 6, as 11 - 5 = 6. The search below then
      // finds the first channel that carries the other code; without one the partner stays 255.
      if (code == 0 || code == 1)
        paired = 1 - code;
      else if (code == 5 || code == 6)
        paired = 11 - code;
      if (paired >= 0) {
        for (int j = 0; j < n && j < kChannels; ++j)
          if (m_channelMap[size_t(j)] == paired) {
            partner = quint8(j);
            break;
          }
      } else if (code == 7) {
        // Code 7 pairs by position instead: 0 with 1, 2 with 3. With three channels, channel 2
        // would need channel 3 and stays alone.
        const int neighbour = i % 2 == 0 ? i + 1 : i - 1;
        partner = neighbour < n ? quint8(neighbour) : 255;
      }
    }
    m_channelPartner[size_t(i)] = partner;
  }
}

// ---------------------------------------------------------------------------
// Resampling and dithering

void TMasterSection::SetResamplerRate(int rate, bool notify)
{
  if (!m_resampler)
    return;
  if (TOpcodes* set = TOpcodes::From(m_resampler->parameters)) {
    set->SetValue(TResamplerOpcodes::kRate, rate);
    m_resampler->SetParameter(m_resampler->parameters, TOpcodes::kSelectChanged);
  }
  // Callers that pass false send their own signals once the mode and the switch have settled.
  if (notify) {
    emit SignalSampleRateSettingChange(m_resamplingMode, rate);
    emit SignalDataChange(-1);
  }
}

// A call with the current mode returns at once, even if the rate differs. A new rate within the
// same mode has to go through SetResamplerRate.
void TMasterSection::SetResampling(EResampling mode, int rate)
{
  if (mode == m_resamplingMode || !m_resampler)
    return;
  // Following is stored and reported as rate 0 whatever was passed in, while off is reported as
  // -1.
  const int useRate = mode == kResamplingFollow ? 0 : rate;
  const int reported = mode == kResamplingOff ? -1 : useRate;
  const bool on = !IsOff(m_resampler);
  const bool wantOn = mode != kResamplingOff;
  // Set first: the switch below comes back here with the new mode, which
  // then changes nothing.
  m_resamplingMode = mode;
  if (on != wantOn) {
    // The rate goes in before the switch, because SetSlotProperty derives the mode from the rate
    // parameter. An old rate of 0 would turn a wanted fixed mode into following.
    if (wantOn)
      SetResamplerRate(useRate, false);
    SetSlotProperty(kResamplingSlot, wantOn);
  } else if (on) {
    SetResamplerRate(useRate, false);
  }
  emit SignalSampleRateSettingChange(mode, reported);
  emit SignalDataChange(-1);
}

void TMasterSection::SetDitherActive(bool on)
{
  if (!m_dither)
    return;
  if (TOpcodes* set = TOpcodes::From(m_dither->parameters)) {
    set->SetValue(DitherOpcodes::kActive, on ? 1.0 : 0.0);
    m_dither->SetParameter(m_dither->parameters, TOpcodes::kSelectChanged);
  }
}

void TMasterSection::SetInternalDither(bool on)
{
  m_internalDither = on;
  SetDitherActive(on);
}

// ---------------------------------------------------------------------------
// Editor windows

void TMasterSection::ShowSlotPlugin(slotIndex_t slot, bool show, const QByteArray& geometry, bool shaded)
{
  TPlugin* element = GetSlotElement(slot);
  if (!element)
    return;
  const IMasterSectionWindows& windows = g_masterSectionWindows.Get();
  // A request to hide is passed on only when each plug-in has its own window; with other layouts
  // only a request to show is.
  if (windows.EditorLayout() == EMasterEditorLayout::kWindowPerPlugin || show)
    emit SignalShowEditor(element, slot, show);
  if (windows.HasEditorWindow(element))
    RestoreSlotWindowPlacement(slot, geometry, shaded);
  if (show)
    emit SignalNeedSlotVisible(slot);
}

void TMasterSection::UpdateSlotWindow(slotIndex_t slot, bool show)
{
  if (TPlugin* element = GetSlotElement(slot))
    emit SignalShowEditor(element, slot, show);
}

bool TMasterSection::GetSlotInfo(slotIndex_t slot) const
{
  TPlugin* element = GetSlotElement(slot);
  return element && g_masterSectionWindows->IsEditorVisible(element);
}

int TMasterSection::GetSlotWindowPlacement(slotIndex_t slot, QByteArray& geometry, bool& shaded) const
{
  // The result is -1 for an invalid slot, 0 when there is nothing to record (an empty slot, a
  // built-in, or no placement to be had), and 1 when geometry and shaded were filled in.
  if (!IsValidSlot(slot))
    return -1;
  TPlugin* element = GetSlotElement(slot);
  if (!element || element->secondFlag)
    return 0;
  if (!g_masterSectionWindows->GetEditorPlacement(element, geometry, shaded))
    return 0;
  return 1;
}

void TMasterSection::RestoreSlotWindowPlacement(slotIndex_t slot, const QByteArray& geometry, bool shaded)
{
  TPlugin* element = GetSlotElement(slot);
  if (!element)
    return;
  QByteArray use = geometry;
  bool useShaded = shaded;
  // A geometry from the caller wins. Otherwise the placement last stored for this plug-in is used,
  // together with its own shaded state.
  if (use.isEmpty())
    if (const TPluginSettingCache* entry = PluginPlacements().Find(element->ref)) {
      use = entry->geometry;
      useShaded = entry->shaded;
    }
  emit SignalPlaceEditor(element, use, useShaded);
}

void TMasterSection::StorePlacement(TPlugin* plugin)
{
  // The slot is found by searching the slot array, so a plug-in has to be stored before its slot
  // is emptied. Afterwards the index is -1 and nothing would be kept.
  const slotIndex_t slot = SlotIndexOf(plugin);
  QByteArray geometry;
  bool shaded = false;
  if (GetSlotWindowPlacement(slot, geometry, shaded) == 1 && !geometry.isEmpty())
    PluginPlacements().Store(plugin->ref, geometry, shaded);
}

void TMasterSection::RetitleEditors()
{
  for (slotIndex_t i = 0; i < kSlotCount; ++i)
    if (TPlugin* element = m_slots[size_t(i)])
      emit SignalTitleEditor(element, i);
}

// ---------------------------------------------------------------------------
// Changing the chain

TPlugin* TMasterSection::EffectInsertionBefore(slotIndex_t to) const
{
  // Keeps the queue in slot order. With plug-ins in 0 and 4, one meant for slot 2 goes in front of
  // slot 4's; past the last effect it goes before the resampler, or before the master level if
  // there is none.
  for (slotIndex_t i = to + 1; i < kEffectSlotCount; ++i)
    if (m_slots[size_t(i)])
      return m_slots[size_t(i)];
  return m_resampler ? m_resampler : m_masterLevel;
}

TPlugin* TMasterSection::InsertPlugin(slotIndex_t slot, const TPluginRef& ref, TQbxShell* shell,
                                      const QByteArray& geometry, int channelProcessing, bool showUi,
                                      bool active, bool bypassed, bool locked, bool shaded,
                                      bool savePlacement)
{
  TDepth depth(g_insertionDepth);
  // The resampling slot is refused because it belongs to the built-in alone.
  if (!m_queue || !IsValidSlot(slot) || slot == kResamplingSlot)
    return nullptr;
  if (ref.GetType() & kPluginTypeDeviceInputBit)
    m_queue->CommandToAudioQueue(TAudioQueue::kCommandStop);
  // The new element is made before the old one goes, so that a plug-in that
  // cannot be made leaves the slot as it was.
  TPlugin* before = nullptr;
  EPluginLocation location = kLocationSlot;
  if (slot == kFinalSlot) {
    before = m_slots[kFinalSlot] ? m_slots[kFinalSlot] : m_dither;
    location = kLocationFinal;
  } else {
    before = m_slots[size_t(slot)] ? m_slots[size_t(slot)] : EffectInsertionBefore(slot);
  }
  TPlugin* handle = m_queue->RearrangeQueue(before, ref, nullptr, shell, location, channelProcessing);
  // RearrangeQueue can answer with null or with the pointer value 1. Neither is an element, so
  // neither may reach the slot array.
  if (!handle || handle == reinterpret_cast<TPlugin*>(1))
    return nullptr;
  // The old occupant is cleared while the array still points to it, since ClearSlot looks it up
  // there. In the final slot the same call switches off the internal dither.
  if (m_slots[size_t(slot)])
    ClearSlot(slot, savePlacement);
  else if (slot == kFinalSlot && m_internalDither)
    ClearSlot(slot, savePlacement);
  m_slots[size_t(slot)] = handle;
  handle->text = ref.GetName(); // the title the slot shows
  handle->Dispatch(kOpAttachEditor, static_cast<QObject*>(this));
  // Has to follow the slot assignment above, because SetSlotProperty looks the element up by its
  // slot.
  if (!active)
    SetSlotProperty(slot, false);
  if (locked)
    m_locked.insert(handle);
  if (bypassed) {
    TElementSettings record = ReadRecord(handle);
    record.off = 1;
    record.mode = 0;
    WriteRecord(handle, record);
  }
  SetSlotChannelProcessing(slot, channelProcessing);
  ShowSlotPlugin(slot, showUi, geometry, shaded);
  emit SignalTitleEditor(handle, slot);
  if (showUi)
    UpdateSlotWindow(slot, true);
  m_meterResetPending = true;
  emit SignalDataChange(-1);
  return handle;
}

TPlugin* TMasterSection::InsertPluginByKey(slotIndex_t slot, const QByteArray& key)
{
  TAudioEngine* engine = GetAudioEngine();
  TPluginInfo entry;
  if (!engine || !engine->GetRegistry().Lookup(key, entry))
    return nullptr;
  // A source is accepted in the first slot only.
  if ((entry.Ref.GetType() & kPluginTypeSourceBit) && slot != 0) {
    ReportAudioEngineError(m_queue ? m_queue->GetId() : 0, entry.Ref.GetName(), 2025, 0, 0);
    return nullptr;
  }
  if (slot == kFinalSlot) {
    m_internalDither = false;
    SetDitherActive(false);
  }
  TPlugin* handle =
      InsertPlugin(slot, entry.Ref, nullptr, QByteArray(), 0, true, true, false, false, false, true);
  // A plug-in added during a solo starts bypassed, so the solo stays the only effect heard. If it
  // replaced another plug-in, ClearSlot has already ended the solo and this does not apply.
  if (handle && m_soloSlot >= 0) {
    TElementSettings record = ReadRecord(handle);
    record.off = 1;
    record.mode = 0;
    WriteRecord(handle, record);
  }
  return handle;
}

// Returns -1 for an invalid slot, 0 when the slot holds no plug-in of its own, and 1 when one was
// removed. In the second case a built-in found there is switched off, not taken from the queue,
// and a resampler in follow mode is left as it is.
int TMasterSection::ClearSlot(slotIndex_t slot, bool savePlacement)
{
  if (!IsValidSlot(slot))
    return -1;
  TPlugin* plugin = m_slots[size_t(slot)];
  if (!plugin) {
    TPlugin* builtIn = GetSlotElement(slot);
    if (builtIn && builtIn == m_dither) {
      m_internalDither = false;
      SetDitherActive(false);
    } else if (builtIn && builtIn == m_resampler && m_resamplingMode != kResamplingFollow) {
      SetResampling(kResamplingOff, 44100);
    }
    return 0;
  }
  // Playback is stopped before a running queue loses its input or source.
  if (QueueStatus() == TAudioQueue::kStatusRunning &&
      (plugin->ref.GetType() & (kPluginTypeDeviceInputBit | kPluginTypeSourceBit)))
    m_queue->CommandToAudioQueue(TAudioQueue::kCommandStop);
  if (savePlacement)
    StorePlacement(plugin);
  if (m_monitoredSlot == slot)
    m_monitoredSlot = -1;
  m_slots[size_t(slot)] = nullptr;
  // The lock set holds plain pointers. An entry left behind could match a later element created at
  // the same address.
  m_locked.erase(plugin);
  if (m_queue)
    // The queue reports a plug-in it cannot take out itself; the slot is emptied either way.
    (void)m_queue->DeletePlugIn(plugin, false);
  m_soloSlot = -1;
  m_meterResetPending = true;
  if (!Shutting())
    emit SignalDataChange(-1);
  return 1;
}

void TMasterSection::RemovePlugin(slotIndex_t slot)
{
  ExecuteSlotCommand(slot, QByteArrayLiteral("RemovePlugin"));
}

void TMasterSection::RemoveInternalDither()
{
  if (!m_hasFinalPanel)
    return;
  // With a plug-in in the final slot ClearSlot removes that plug-in and does not touch the dither,
  // so the dither is switched off separately below.
  ClearSlot(kFinalSlot, true);
  m_internalDither = false;
  SetDitherActive(false);
  emit SignalDataChange(-1);
}

void TMasterSection::ExecuteSlotCommand(slotIndex_t slot, const QByteArray& command)
{
  // Two commands are fixed words and any other text is taken as a plug-in's registry key. This one
  // works on the final slot whatever slot was passed.
  if (command == "InternalDither") {
    ClearSlot(kFinalSlot, true);
    m_internalDither = true;
    SetDitherActive(true);
    ShowSlotPlugin(kFinalSlot, true);
    UpdateSlotWindow(kFinalSlot, true);
  } else if (command == "RemovePlugin") {
    if (slot == kFinalSlot)
      RemoveInternalDither();
    else
      ClearSlot(slot, true);
  } else {
    InsertPluginByKey(slot, command);
  }
  emit SignalDataChange(-1);
}

// Moves a plug-in in the slot array and, where the processing order changes, in the queue. Each
// refusal happens before the array is altered. Unless quiet is set, a begin signal is answered by
// exactly one end signal, except when the slots are unsuitable and neither is sent.
bool TMasterSection::MoveSlot(slotIndex_t from, slotIndex_t to, bool quiet)
{
  if (SlotKindOf(from) != SlotKindOf(to) || SlotKindOf(from) == 0 || from == kResamplingSlot)
    return false;
  if (!quiet)
    emit SignalBeginReorderSlots();
  auto refuse = [&](int hot) {
    if (!quiet)
      emit SignalEndReorderSlots(false, hot);
    return false;
  };
  if (from == to)
    return refuse(to);
  // Solo and metering are remembered by plug-in, because the slot numbers are about to change; the
  // loop near the end finds the new ones.
  TPlugin* soloPlugin = m_soloSlot >= 0 ? m_slots[size_t(m_soloSlot)] : nullptr;
  TPlugin* monitoredPlugin = m_monitoredSlot >= 0 ? GetSlotElement(m_monitoredSlot) : nullptr;
  TPlugin* moving = m_slots[size_t(from)];
  bool takenOut = false;
  if (moving) {
    TPlugin* target = m_slots[size_t(to)];
    if ((moving->ref.GetType() & kPluginTypeSourceBit) ||
        (target && (target->ref.GetType() & kPluginTypeSourceBit)))
      return refuse(-1);
    // Only a plug-in on the way, the target included, changes the processing order. Moving from 0
    // to 3 with slots 1 to 3 empty leaves the queue alone.
    bool between = false;
    if (from < to)
      for (slotIndex_t i = from + 1; i <= to; ++i)
        between = between || m_slots[size_t(i)];
    else
      for (slotIndex_t i = to; i < from; ++i)
        between = between || m_slots[size_t(i)];
    if (between) {
      // The queue refusing to let the plug-in go leaves everything as it
      // was, and the move is reported as not made.
      if (!m_queue || m_queue->DeletePlugIn(moving, true) == 0)
        return refuse(-1);
      takenOut = true;
    }
  }
  // A filled target makes the slots in between close up: with A, B, C in 0 to 2, a move from 0 to
  // 2 gives B, C, A. The saved solo states move along so that they stay with their plug-ins.
  if (m_slots[size_t(to)]) {
    const int step = from < to ? 1 : -1;
    TPlugin* carried = m_slots[size_t(from)];
    const bool carriedBypass = IsEffectSlot(from) ? m_soloSavedBypass[size_t(from)] : false;
    const qint32 carriedMode = IsEffectSlot(from) ? m_soloSavedBypassMode[size_t(from)] : 0;
    for (slotIndex_t i = from; i != to; i += step) {
      m_slots[size_t(i)] = m_slots[size_t(i + step)];
      if (IsEffectSlot(i) && IsEffectSlot(i + step)) {
        m_soloSavedBypass[size_t(i)] = m_soloSavedBypass[size_t(i + step)];
        m_soloSavedBypassMode[size_t(i)] = m_soloSavedBypassMode[size_t(i + step)];
      }
    }
    m_slots[size_t(to)] = carried;
    if (IsEffectSlot(to)) {
      m_soloSavedBypass[size_t(to)] = carriedBypass;
      m_soloSavedBypassMode[size_t(to)] = carriedMode;
    }
  } else {
    // An empty target is a plain swap and the slots in between keep their places: A, B, empty
    // becomes empty, B, A.
    std::swap(m_slots[size_t(from)], m_slots[size_t(to)]);
    if (IsEffectSlot(from) && IsEffectSlot(to)) {
      std::swap(m_soloSavedBypass[size_t(from)], m_soloSavedBypass[size_t(to)]);
      std::swap(m_soloSavedBypassMode[size_t(from)], m_soloSavedBypassMode[size_t(to)]);
    }
  }
  if (takenOut) {
    m_slots[size_t(to)] = nullptr; // not in the chain until it is back
    TPlugin* back =
        m_queue->RearrangeQueue(EffectInsertionBefore(to), TPluginRef(), moving, nullptr, kLocationSlot, 0);
    m_slots[size_t(to)] = back && back != reinterpret_cast<TPlugin*>(1) ? back : moving;
  }
  m_soloSlot = -1;
  m_monitoredSlot = -1;
  for (slotIndex_t i = 0; i < kSlotCount; ++i) {
    if (i == kResamplingSlot)
      continue;
    if (soloPlugin && m_slots[size_t(i)] == soloPlugin)
      m_soloSlot = i;
    if (monitoredPlugin && GetSlotElement(i) == monitoredPlugin)
      m_monitoredSlot = i;
  }
  if (!quiet) {
    RetitleEditors();
    emit SignalDataChange(-1);
    emit SignalEndReorderSlots(true, to);
  }
  return true;
}

// Moves the plug-ins on one side of the slot by at most one place into free slots. Their order
// does not change, so the queue needs no rearranging.
bool TMasterSection::ShiftPlugins(slotIndex_t slot, int direction)
{
  slotIndex_t first, last;
  if (!IsEffectSlot(slot) && slot != kFinalSlot)
    return false;
  first = IsEffectSlot(slot) ? 0 : kFinalSlot;
  last = IsEffectSlot(slot) ? kEffectSlotCount - 1 : kFinalSlot;
  emit SignalBeginReorderSlots();
  bool moved = false;
  if (direction == 1) {
    // Runs from the far end so that each move frees the place for the next: A, B, empty, empty
    // with slot 0 becomes empty, A, B, empty.
    for (slotIndex_t i = last; i > slot; --i)
      if (!m_slots[size_t(i)] && m_slots[size_t(i - 1)]) {
        m_slots[size_t(i)] = m_slots[size_t(i - 1)];
        m_slots[size_t(i - 1)] = nullptr;
        moved = true;
      }
  } else {
    for (slotIndex_t i = first; i < slot; ++i)
      if (!m_slots[size_t(i)] && m_slots[size_t(i + 1)]) {
        m_slots[size_t(i)] = m_slots[size_t(i + 1)];
        m_slots[size_t(i + 1)] = nullptr;
        moved = true;
      }
  }
  slotIndex_t focus = slot;
  if (moved) {
    RetitleEditors();
    emit SignalDataChange(-1);
    // The focus follows by one slot, but not out of the range.
    focus = std::clamp(direction == 1 ? slot + 1 : slot - 1, first, last);
  }
  emit SignalEndReorderSlots(moved, focus);
  return moved;
}

void TMasterSection::Reset()
{
  TDepth depth(g_resetDepth);
  for (slotIndex_t slot = 0; slot < kSlotCount; ++slot) {
    TPlugin* element = GetSlotElement(slot);
    // Locked elements stay in place; the gains, the mix mode, solo and metering are reset
    // regardless.
    if (IsLocked(element))
      continue;
    ClearSlot(slot, true);
  }
  m_channelGains.fill(1.0f);
  ApplyGains();
  emit SignalLevelChange();
  m_mixMode = 0;
  m_levelValues[1].fill(0.f);
  m_levelValues[2].fill(0.f);
  if (!Shutting()) {
    SetMasterLevelParameter(TMasterVolumeOpcodes::kMix, 0.0);
    emit SignalMixChange();
  }
  m_monitoredSlot = m_soloSlot = -1;
  if (!Shutting()) {
    emit SignalDataChange(-1);
    emit SignalLevelChange();
  }
}

void TMasterSection::ReinitMasterLevelFormat()
{
  if (!m_masterLevel || !m_masterLevel->element)
    return;
  // The element is given the section's current rate, channel count and channel map by a remove
  // notice followed by an insert notice, without leaving the queue.
  qint32 rate = m_sampleRate;
  qint32 channels = m_channelCount;
  qint32 reserved = 0;
  qint32 flags = qint32(m_channelMapWord);
  m_masterLevel->element->OnRemoveElement();
  m_masterLevel->element->OnInsertElement(rate, channels, reserved, flags);
}

// ---------------------------------------------------------------------------
// Rendering copy

std::vector<TQueueElementSpec> TMasterSection::BuildRenderChain(int flags, int placeholders) const
{
  std::vector<TQueueElementSpec> chain;
  const bool whole = !(flags & kRenderWithoutMasterSection);
  const bool withMaster = whole && !(flags & kRenderWithoutMasterAndFinal);
  // Leaves out empty slots, elements that are switched off, those of type 6 and, if the flag asks
  // for it, bypassed ones.
  auto counted = [&](TPlugin* element) {
    return element && !IsOff(element) && element->ref.GetType() != 6 &&
           !((flags & kRenderWithoutBypassed) && ReadRecord(element).off);
  };
  // Each entry gets its own clone, so later changes in the live section do not reach the
  // rendering. With readBack the plug-in's current program is saved into the clone. The caller
  // gives the clones back through ReleaseRenderChain.
  auto cloneOf = [](TPlugin* element, bool readBack) -> TRefOpcodes* {
    TOpcodes* set = TOpcodes::From(element->parameters);
    if (!set)
      return nullptr;
    TRefOpcodes* clone = set->Clone();
    if (readBack)
      element->Dispatch(kOpSaveProgram, clone, TOpcodes::kSelectDefault);
    return clone;
  };
  auto add = [&](TPlugin* element, EPluginLocation location, bool readBack) {
    TQueueElementSpec spec(element->ref, location);
    spec.parameters = cloneOf(element, readBack);
    spec.channelProcessing = GetPluginChannelProcessing(element);
    chain.push_back(spec);
  };
  if (!whole) {
    // Without the master section the chain is only default entries, one per placeholder; a
    // negative number gives an empty chain.
    chain.resize(size_t(std::max(0, placeholders)));
    return chain;
  }
  for (slotIndex_t i = 0; i < kEffectSlotCount; ++i)
    if (counted(m_slots[size_t(i)]))
      add(m_slots[size_t(i)], kLocationSlot, true);
  if (m_resampler) {
    // The resampler is included even when it is off. In that case the rate is set to 0 in the
    // clone, and the live parameter keeps its value.
    add(m_resampler, kLocationResampler, false);
    if (IsOff(m_resampler) || ResamplerRateParameter(m_resampler) == 0)
      if (TOpcodes* set = TOpcodes::From(chain.back().parameters))
        set->SetValue(TResamplerOpcodes::kRate, 0.0);
  }
  if (withMaster && m_masterLevel) {
    add(m_masterLevel, kLocationMasterLevel, true);
    // A rendering may carry more channels than playback shows: each
    // channel takes the gain the section holds for it.
    if (auto* volume = dynamic_cast<TMasterVolumeOpcodes*>(TOpcodes::From(chain.back().parameters)))
      volume->SetGains(m_channelGains.data(), kChannels);
  }
  // The placeholders stand after the master level and before the final slot's plug-in and the
  // dither.
  for (int i = 0; i < placeholders; ++i)
    chain.emplace_back(TPluginRef(), kLocationPlaceholder);
  if (withMaster && counted(m_slots[kFinalSlot]))
    add(m_slots[kFinalSlot], kLocationSlot, true);
  if (withMaster && m_internalDither && m_dither && !IsOff(m_dither))
    add(m_dither, kLocationFinal, true);
  return chain;
}

void TMasterSection::ReleaseRenderChain(std::vector<TQueueElementSpec>& chain)
{
  for (TQueueElementSpec& spec : chain)
    if (TOpcodes* set = TOpcodes::From(spec.parameters)) {
      set->Release();
      // Cleared so that the entry does not keep a pointer to a released set.
      spec.parameters = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Notices of the elements and the queue

void TMasterSection::RestoreBuiltInState(const TPluginRef& ref, TRefOpcodes* parameters)
{
  // Works in the opposite direction to the setters: the section's own fields are taken from a
  // parameter set. For gains, mix and dither only values the set marks for applying are used, so
  // the others keep their state.
  TOpcodes* set = TOpcodes::From(parameters);
  if (ref.HasSameKey(MasterVolumeRef())) {
    if (auto* volume = dynamic_cast<TMasterVolumeOpcodes*>(set)) {
      if (volume->NeedsApply(TMasterVolumeOpcodes::kGain)) {
        volume->GetGains(m_channelGains.data(), std::clamp(m_channelCount, 1, kChannels));
        // In mono channel 1 mirrors channel 0, matching the link in SetLinkedChannelGain.
        if (m_channelCount == 1)
          m_channelGains[1] = m_channelGains[0];
      }
      if (volume->NeedsApply(TMasterVolumeOpcodes::kMix))
        m_mixMode = volume->Mode();
    }
  } else if (ref.HasSameKey(MasterDitherRef())) {
    if (set && set->NeedsApply(DitherOpcodes::kActive))
      m_internalDither = set->GetValue(DitherOpcodes::kActive) != 0;
    SetDitherActive(m_internalDither);
  } else if (ref.HasSameKey(MasterResamplerRef())) {
    // These defaults describe a resampler that is off, with -1 as the reported rate as in
    // SetResampling. If it is on, a rate of 0 means following and any other a fixed rate.
    EResampling mode = kResamplingOff;
    int rate = -1;
    if (m_resampler && !IsOff(m_resampler)) {
      rate = set ? int(set->GetValue(TResamplerOpcodes::kRate)) : 0;
      mode = rate != 0 ? kResamplingFixed : kResamplingFollow;
    }
    m_resamplingMode = mode;
    emit SignalSampleRateSettingChange(mode, rate);
  }
}

void TMasterSection::OnProcessingStarted()
{
  m_levelValues[0].fill(0.f);
  m_levelValues[2].fill(0.f);
  // Queued, so that the signal is sent from the section's own thread whichever thread started the
  // processing.
  QMetaObject::invokeMethod(
      this, [this] { emit SignalTimerRequest(true); }, Qt::QueuedConnection);
}

void TMasterSection::OnProcessingStopped()
{
  QMetaObject::invokeMethod(
      this, [this] { emit SignalTimerRequest(false); }, Qt::QueuedConnection);
}

void TMasterSection::SetStreamFormat(int sampleRate, int channels, int flags)
{
  Q_UNUSED(flags);
  // Only the master level's format is the section's; the other elements'
  // notices tell nothing about the fader channels.
  if (channels > 0 && sampleRate > 0)
    m_sampleRate = sampleRate;
}

void TMasterSection::OnChannelConfiguration(int sampleRate, int channels, quint32 channelMap)
{
  bool changed = false;
  {
    // The lock covers the gains, counts and maps while they change together. It is released before
    // the signal, so receivers do not run under it.
    std::lock_guard<std::recursive_mutex> guard(m_hostMutex);
    if (channels > m_channelCount) {
      // Added channels start with the gain of channel 0: going from 2 to 6 channels copies it to
      // channels 2 to 5.
      for (int i = m_channelCount; i < channels && i < kChannels; ++i)
        m_channelGains[size_t(i)] = m_channelGains[0];
      ApplyGains();
    }
    changed = channels != m_channelCount || channelMap != m_channelMapWord;
    m_channelCount = channels;
    m_sampleRate = sampleRate;
    m_channelMapWord = channelMap;
    RebuildChannelMaps();
  }
  if (changed)
    emit SignalChannelChange(TAppRunState::IsRestoringWindowLayout());
}

void TMasterSection::OnQueueRearranged()
{
  if (!m_masterLevel)
    return;
  const int count = m_masterLevel->Dispatch(kOpGetOutputChannels);
  const quint32 map = quint32(m_masterLevel->Dispatch(kOpGetFlags));
  const int input = m_masterLevel->Dispatch(kOpGetInputChannels);
  // The input side decides how many channels have a gain, while the output count below serves the
  // display. An input count of 0 is ignored.
  if (input > 0 && input != m_channelCount)
    OnChannelConfiguration(m_sampleRate, std::min(input, int(kChannels)), map);
  // Returns early when the master level reports no outputs, or when neither the output count nor
  // the map has changed.
  if (count == 0 || (count == m_reportedChannelCount && map == m_channelMapWord))
    return;
  m_reportedChannelCount = count;
  // The display keeps at least two channels, so a mono output still counts as 2 here.
  m_displayChannelCount = std::max(count, 2);
  m_channelMapWord = map;
  // More than two output channels force the mix mode back to 0.
  if (count > 2) {
    m_mixMode = 0;
    if (!Shutting()) {
      SetMasterLevelParameter(TMasterVolumeOpcodes::kMix, 0.0);
      emit SignalMixChange();
    }
  }
  m_levelValues[1].fill(0.f);
  RebuildChannelMaps();
  emit SignalChannelChange(TAppRunState::IsRestoringWindowLayout());
  const bool resampling = m_resampler && !IsOff(m_resampler) && m_resampler->element &&
                          m_resampler->element->GetRateFactor() != 1.0;
  emit SignalResamplerActive(resampling);
}

void TMasterSection::customEvent(QEvent* event)
{
  // Open registers this object as the queue's receiver, so the rearranged notice arrives as an
  // event and is handled in this object's thread.
  if (event->type() == EventTypeRearrangeAudioQueue()) {
    event->accept();
    OnQueueRearranged();
    return;
  }
  QObject::customEvent(event);
}

void NotifySlotDataChange(slotIndex_t slot)
{
  if (TMasterSection* master = TMasterSection::Global())
    emit master->SignalDataChange(slot);
}

// The global's setter lives with the creation (MasterSectionPlayback.cpp).
void SetGlobalMasterSection(TMasterSection* master);
void SetGlobalMasterSection(TMasterSection* master)
{
  // Stored before the signal, so that a receiver calling Global() already gets the new section.
  // Null clears the pointer without a signal.
  g_masterSection = master;
  if (master)
    emit TMasterSectionSignaler::Instance().SignalMasterSectionMade(master);
}
