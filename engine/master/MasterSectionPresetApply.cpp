/*
 * Records the master section as a preset and rebuilds the section from one. A capture lists the
 * wanted elements as pairs of slot and persistent index, reads each element's flags, window and
 * parameters, and appends them to a copy of the given preset. An apply makes its checks first,
 * then clears the chosen parts, makes room, and walks the preset's elements in order. Plug-ins go
 * through LoadPlugin into a slot, while the resampler, master level and internal dither go through
 * ApplyBuiltIn, which changes elements that already exist. Listeners are signalled once at the
 * end.
 */
#include "engine/master/MasterSectionPresetApply.h"

#include "engine/master/IMasterSectionWindows.h"
#include "engine/master/MasterSectionSlots.h"
#include "engine/master/TAudioQueuePreset.h"
#include "engine/master/TMasterSection.h"
#include "engine/plugins/host/PluginStateConfig.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPlugin.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"
#include "foundation/core/TConfig.h"
#include "framework/runtime/TAppRunState.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("MasterSection", text);
}

// Carries out the pending deleteLater calls now, for all receivers of the calling thread, instead
// of waiting for the event loop.
void ProcessDeferredDeletes()
{
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One element to capture. The persistent index finds the element and is what gets stored; the slot
// supplies its flags and window, and is kNoSlot for built-in elements, whose flags are read case
// by case.
struct TPair
{
  slotIndex_t slot;
  int persistent;
};

} // namespace

std::unique_ptr<TAudioQueuePreset> CaptureMasterSection(const TMasterSection& master,
                                                        const TAudioQueuePreset* given, quint32 parts)
{
  std::vector<TPair> pairs;
  if (parts & PresetEffects)
    for (slotIndex_t i = 0; i < kEffectSlotCount; ++i)
      pairs.push_back({i, i});
  if (parts & PresetResampling)
    pairs.push_back({kNoSlot, kPersistentResampler});
  if (parts & PresetMasterLevel)
    pairs.push_back({kNoSlot, kPersistentMasterLevel});
  if (parts & PresetFinal) {
    pairs.push_back({kFinalSlot, kPersistentFinal});
    // With internal dither on, the final part yields two elements, 100 for the plug-in in the
    // final slot and -2 for the dither.
    if (master.InternalDither())
      pairs.push_back({kNoSlot, kPersistentOldFinal});
  }
  // Copying the given preset keeps the fields that the capture does not set; its old elements are
  // dropped so that they do not mix with the new ones.
  auto preset = given ? std::make_unique<TAudioQueuePreset>(*given) : std::make_unique<TAudioQueuePreset>();
  preset->elements.clear();
  IMasterSectionWindows& windows = g_masterSectionWindows.Get();
  const bool chainWindow = windows.EditorLayout() == EMasterEditorLayout::kChainWindow;
  // Stays a null point when the editors have separate windows or the chain window has no position
  // to give.
  preset->chainWindowPos = QPoint();
  if (chainWindow) {
    QPoint position;
    if (windows.GetChainWindowPosition(position))
      preset->chainWindowPos = position;
  }
  // The frame's focused slot is the window's; without one it is slot 0.
  preset->focusedSlot = 0;
  preset->sampleRate = master.SampleRate();
  preset->channelCount = master.ChannelCount();
  preset->channelMap = qint32(master.ChannelMapWord());
  preset->effectsPart = parts & PresetEffects ? PartIncluded : PartExcluded;
  preset->masterLevelPart = parts & PresetMasterLevel ? PartIncluded : PartExcluded;
  preset->resamplingPart = parts & PresetResampling ? PartIncluded : PartExcluded;
  preset->finalPart = parts & PresetFinal ? PartIncluded : PartExcluded;
  // No playback processing element is captured, so this part is marked excluded whatever bits
  // parts holds.
  preset->playbackPart = PartExcluded;
  preset->excludeLocked = parts & PresetExcludeLocked ? PartIncluded : PartExcluded;

  for (const TPair& pair : pairs) {
    TPlugin* element = master.ElementByPersistentIndex(pair.persistent, true);
    if (!element || ((parts & PresetExcludeLocked) && master.IsLocked(element)))
      continue;
    // In the chain window layout an effect or final plug-in counts as open when that window has a
    // position. With separate windows it stays true unless PresetRecordWindows asks for the slot's
    // real state. Built-in elements are stored as closed.
    bool uiOpen = true;
    if (chainWindow) {
      QPoint ignored;
      uiOpen = windows.GetChainWindowPosition(ignored);
    }
    QByteArray geometry;
    bool shaded = false;
    if (pair.slot != kNoSlot) {
      if ((parts & PresetRecordWindows) && !chainWindow) {
        master.GetSlotWindowPlacement(pair.slot, geometry, shaded);
        uiOpen = master.GetSlotInfo(pair.slot);
      }
    } else {
      uiOpen = false;
    }
    bool enabled = false;
    bool locked = false;
    bool bypassed = false;
    int channelProcessing = 0;
    if (pair.slot != kNoSlot) {
      enabled = master.IsSlotActive(pair.slot);
      locked = master.IsSlotLocked(pair.slot);
      bypassed = master.QuerySlotFlag(pair.slot);
      channelProcessing = master.GetSlotChannelProcessing(pair.slot);
    } else if (pair.persistent == kPersistentOldFinal) {
      // The dither has no slot of its own and shares the flags of the final slot.
      if (master.InternalDither()) {
        enabled = master.IsSlotActive(kFinalSlot);
        locked = master.IsSlotLocked(kFinalSlot);
        bypassed = master.QuerySlotFlag(kFinalSlot);
      }
    } else if (pair.persistent == kPersistentResampler) {
      enabled = master.IsSlotActive(kResamplingSlot);
      TOpcodes* set = TOpcodes::From(element->parameters);
      // Resampling that follows the audio connection is not recorded.
      if (!enabled || !set || set->GetValue(TResamplerOpcodes::kRate) == 0)
        continue;
      locked = master.IsSlotLocked(kResamplingSlot);
    } else {
      // The master level has no switch, so it is recorded as enabled.
      enabled = true;
    }
    std::unique_ptr<TConfig> config;
    if (element->parameters) {
      // Fetches the element's values into its parameter set first, because the config below is
      // filled from that set.
      element->GetParameter(element->parameters, TOpcodes::kSelectDefault);
      config = std::make_unique<TConfig>(QStringLiteral("Opcodes"), 0);
      if (TOpcodes* set = TOpcodes::From(element->parameters))
        SavePluginStateToConfig(*set, config->Root());
    }
    preset->elements.push_back(std::make_unique<TAudioQueuePresetElement>(
        element->ref, element->text, pair.persistent, config.get(), geometry, channelProcessing, 0, uiOpen,
        enabled, bypassed, locked, shaded));
  }
  return preset;
}

// Unset parts are settled in the preset itself before the capture: an unset part counts as
// included, an unset excludeLocked as excluded. Window states are always asked for.
bool TakeMasterSectionState(TAudioQueuePreset& preset)
{
  TMasterSection* master = TMasterSection::Global();
  if (!master)
    return true;
  quint32 parts = PresetRecordWindows;
  // For example, an unset effectsPart becomes PartIncluded and adds 0x1 to parts, while
  // PartExcluded stays as it is and adds nothing.
  auto include = [&](qint32& state, quint32 bit) {
    if (state == PartUnset)
      state = PartIncluded;
    if (state == PartIncluded)
      parts |= bit;
  };
  include(preset.effectsPart, PresetEffects);
  include(preset.resamplingPart, PresetResampling);
  include(preset.masterLevelPart, PresetMasterLevel);
  include(preset.finalPart, PresetFinal);
  include(preset.playbackPart, PresetPlaybackProcessing);
  if (preset.excludeLocked == PartUnset)
    preset.excludeLocked = PartExcluded;
  if (preset.excludeLocked == PartIncluded)
    parts |= PresetExcludeLocked;
  // The capture works on a copy, so the preset keeps its elements if no capture comes back.
  TAudioQueuePreset empty(preset);
  empty.elements.clear();
  std::unique_ptr<TAudioQueuePreset> captured = CaptureMasterSection(*master, &empty, parts);
  if (!captured)
    return false;
  const QString name = preset.name;
  // The assignment below replaces the whole preset. Its TAbstractPreset part is therefore first
  // copied into the capture, and the name is put back afterwards.
  static_cast<TAbstractPreset&>(*captured) = static_cast<const TAbstractPreset&>(preset);
  preset = *captured;
  preset.name = name;
  return true;
}

namespace {

// Loads one plug-in into a slot; null when it could not be made.
TPlugin* LoadPlugin(TMasterSection& master, const TAudioQueuePresetElement& element, slotIndex_t target,
                    bool openWindows)
{
  TAudioEngine* engine = GetAudioEngine();
  if (!engine)
    return nullptr;
  bool failed = false;
  // A null set without the failed flag is no error: the plug-in is still inserted, only without
  // recorded parameters.
  TRefOpcodes* set = engine->CreateOpcodes(element.plugin, nullptr, &failed, 0);
  if (failed)
    return nullptr;
  // The recorded state is loaded into the set before the plug-in exists and handed to it after the
  // insertion.
  if (TOpcodes* opcodes = TOpcodes::From(set); opcodes && element.opcodes)
    LoadPluginStateFromConfig(element.opcodes->Root(), *opcodes);
  // Geometry, folding and opening belong to separate editor windows; in the chain window layout
  // the recorded values are ignored.
  const bool separate = g_masterSectionWindows->EditorLayout() != EMasterEditorLayout::kChainWindow;
  const QByteArray geometry = separate ? element.geometry : QByteArray();
  const bool shaded = separate && element.shaded;
  const bool show = separate && openWindows && element.uiOpen;
  TPlugin* handle =
      master.InsertPlugin(target, element.plugin, nullptr, geometry, element.channelProcessing, show,
                          element.enabled, element.bypassed, element.locked, shaded, true);
  if (handle) {
    if (!element.title.isEmpty())
      handle->text = element.title;
    if (set)
      handle->SetParameter(set, TOpcodes::kSelectDefault);
  }
  // Released whether or not the insertion worked, and only after SetParameter has used it.
  if (set)
    engine->ReleaseOpcodes(set);
  return handle;
}

// The recorded state of a built-in element goes into the element and,
// through the master section as its host, into the section's own state.
void ApplyBuiltIn(TMasterSection& master, const TAudioQueuePresetElement& element)
{
  // The element's slot holds a persistent index, not a chain slot, so it is looked up and compared
  // in that form.
  TPlugin* target = master.ElementByPersistentIndex(element.slot, true);
  TOpcodes* opcodes = target ? TOpcodes::From(target->parameters) : nullptr;
  if (!opcodes || !element.opcodes)
    return;
  LoadPluginStateFromConfig(element.opcodes->Root(), *opcodes);
  if (element.slot == kPersistentResampler)
    master.SetSlotProperty(kResamplingSlot, element.enabled);
  // The recorded flag switches the dither on or off. Switching it on also activates the final
  // slot; switching it off leaves that slot's state alone.
  if (element.slot == kPersistentOldFinal) {
    master.SetInternalDither(element.enabled);
    if (element.enabled)
      master.SetSlotProperty(kFinalSlot, true);
  }
  TOpcodes* set = TOpcodes::From(target->parameters);
  target->SetParameter(target->parameters, TOpcodes::kSelectDefault);
  if (set) {
    // The section reads the set under the default selection; afterwards the set is left on the
    // changed selection.
    set->SetSelection(TOpcodes::kSelectDefault);
    master.RestoreBuiltInState(target->ref, target->parameters);
    set->SetSelection(TOpcodes::kSelectChanged);
  }
  if (element.slot == kPersistentMasterLevel)
    master.ApplyMixMode();
}

} // namespace

// Works in a fixed order: count, check, clear, make room, place, signal. Every early return lies
// before the first change to the section, and a new check must stay there too, or a stopped apply
// would leave the section half replaced.
TPresetApplyReport ApplyMasterSectionPreset(TMasterSection& master, const TAudioQueuePreset& preset,
                                            const TPresetApplyRequest& request)
{
  TPresetApplyReport report;
  const quint32 parts = request.parts;
  const int insertAt = request.insertAt;
  int effectCount = 0;
  bool hasFinal = false;
  bool hasMasterLevel = false;
  // Sorts the elements by persistent index. Recorded indexes 0, 1, -3 and 100 give an effectCount
  // of 2 and set hasFinal; the resampler takes no effect slot and is not counted.
  for (const auto& element : preset.elements) {
    const int p = element->slot;
    if (IsPersistentFinalSlot(p))
      hasFinal = true;
    else if (p == kPersistentMasterLevel)
      hasMasterLevel = true;
    else if (p != kPersistentResampler)
      ++effectCount;
  }
  // The checks first: a stop here changes nothing.
  const QString noRoom = Tr("There are not enough free slots to insert all plug-ins.");
  // Locked plug-ins keep their slots. With two slots locked three are left, so a preset with four
  // effects stops here.
  if (parts & PresetEffects) {
    int locked = 0;
    for (slotIndex_t i = 0; i < kEffectSlotCount; ++i)
      locked += master.IsLocked(master.SlotAt(i)) ? 1 : 0;
    if (effectCount > kEffectSlotCount - locked) {
      report.stopped = noRoom;
      return report;
    }
  }
  // Counts the empty slots from insertAt on, not only the adjoining ones. With insertAt 2 and only
  // slot 3 taken, slots 2 and 4 are empty and two effects fit.
  if (insertAt >= 0) {
    int empty = 0;
    for (slotIndex_t i = insertAt; i < kEffectSlotCount; ++i)
      empty += master.SlotAt(i) ? 0 : 1;
    if (empty < effectCount) {
      report.stopped = noRoom;
      return report;
    }
  }
  // With recorded slots the room is each element's own slot; an element
  // whose slot is held by a locked plug-in would be dropped, so it stops
  // the apply the same way.
  if (request.keepSlots && (parts & PresetEffects))
    for (const auto& element : preset.elements) {
      const int p = element->slot;
      if (IsEffectSlot(p) && master.IsLocked(master.SlotAt(p))) {
        report.stopped = noRoom;
        return report;
      }
    }
  if ((parts & PresetFinal) && hasFinal) {
    if (TPlugin* occupant = master.GetSlotElement(kFinalSlot)) {
      if (master.IsLocked(occupant)) {
        report.stopped = Tr("The final processing slot #%1 is locked, the preset cannot be applied!").arg(1);
        return report;
      }
      // The lock test above is the last point at which the apply can stop; changes begin here.
      master.ClearSlot(kFinalSlot, false);
    }
  }
  // A chosen master-level part without an element in the preset means the neutral state, so gains
  // and mix mode are reset instead of keeping the present ones.
  if ((parts & PresetMasterLevel) && !hasMasterLevel) {
    master.ResetChannelGains();
    master.SetMixMode(0);
    master.ApplyMixMode();
  }
  // This clears unlocked effects even when insertAt is set, so a request that is to keep the
  // present plug-ins must leave PresetEffects out of its parts.
  if (parts & PresetEffects)
    for (slotIndex_t i = 0; i < kEffectSlotCount; ++i)
      if (TPlugin* plugin = master.SlotAt(i); plugin && !master.IsLocked(plugin))
        master.ClearSlot(i, false);
  // Only a fixed resampling is switched off; in other modes the slot is left as it is.
  if ((parts & PresetResampling) && master.ResamplingMode() == kResamplingFixed)
    master.SetSlotProperty(kResamplingSlot, false);
  if (parts & PresetFinal)
    if (TPlugin* final = master.GetSlotElement(kFinalSlot); final && !master.IsLocked(final))
      master.ClearSlot(kFinalSlot, false);
  // Objects of the cleared plug-ins that wait for deletion go before new plug-ins are loaded.
  ProcessDeferredDeletes();

  if (insertAt >= 0) {
    // The free slots directly from insertAt on are used as they are, and each effect beyond them
    // costs one shift. Two effects with one free slot give one shift; with two or more free slots
    // there is none.
    int run = 0;
    for (slotIndex_t i = insertAt; i < kEffectSlotCount && !master.SlotAt(i); ++i)
      ++run;
    for (int i = 0; i < effectCount - run; ++i)
      master.ShiftPlugins(insertAt + i, 1);
  }

  // The next effect slot to try, used when the recorded slots are not kept.
  int cursor = insertAt >= 0 ? insertAt : 0;
  bool stopEffects = false;
  for (const auto& element : preset.elements) {
    const int p = element->slot;
    slotIndex_t target = -1;
    // The persistent index 100 is a real plug-in for the final slot; -2 falls to the next branch,
    // because the dither is built in and is not loaded.
    if (IsPersistentFinalSlot(p) && p == kPersistentFinal) {
      if (!(parts & PresetFinal))
        continue;
      target = kFinalSlot;
    } else if (p == kPersistentResampler || p == kPersistentMasterLevel || p == kPersistentOldFinal) {
      const quint32 bit = p == kPersistentResampler     ? PresetResampling
                          : p == kPersistentMasterLevel ? PresetMasterLevel
                                                        : PresetFinal;
      if (parts & bit) {
        ApplyBuiltIn(master, *element);
        if (p == kPersistentOldFinal && element->enabled)
          master.ShowSlotPlugin(kFinalSlot, false);
      }
      continue;
    } else {
      // An insertion places effects even without PresetEffects, which would otherwise have cleared
      // the present ones.
      if (insertAt < 0 && !(parts & PresetEffects))
        continue;
      if (stopEffects) {
        report.notPlaced << element->plugin.GetName();
        continue;
      }
      // Keeping slots uses the recorded index directly and ignores the cursor; otherwise the
      // cursor skips slots held by locked plug-ins.
      if (request.keepSlots) {
        target = p;
      } else {
        while (cursor < kEffectSlotCount && master.IsLocked(master.SlotAt(cursor)))
          ++cursor;
        target = cursor;
      }
      if (target > 4) {
        // The rest of the preset's effects find no slot: said, not dropped.
        stopEffects = true;
        report.notPlaced << element->plugin.GetName();
        continue;
      }
      if (target < 0)
        continue;
    }
    TPlugin* handle = LoadPlugin(master, *element, target, request.openWindows);
    if (handle) {
      // Moves on only after a successful load, so a failed plug-in leaves no gap: if the second of
      // three effects fails, the others land in slots 0 and 1, provided none is locked. A plug-in
      // in the final slot does not move it.
      if (IsEffectSlot(target))
        ++cursor;
    } else if (!request.startupLoading) {
      report.notLoaded << element->plugin.GetName();
    }
  }
  ProcessDeferredDeletes();
  emit master.SignalDataChange(-1);
  emit master.SignalChannelChange(TAppRunState::IsRestoringWindowLayout() || request.startupLoading);
  emit master.SignalLevelChange();
  return report;
}
