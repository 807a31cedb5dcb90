#pragma once

#include "engine/master/MasterSectionSlots.h"
#include "engine/processing/QueueDescription.h"
#include "engine/processing/TPluginUi.h"

#include <QByteArray>
#include <QPointer>

#include <array>
#include <atomic>
#include <mutex>
#include <set>
#include <vector>

class TAudioQueue;
class TPlugin;
class TPluginRef;
class TQbxShell;

// How the resampling slot works: off, following the audio connection's
// rate, or converting to a fixed rate.
enum EResampling : qint32
{
  kResamplingOff = 0,
  kResamplingFollow = 1,
  kResamplingFixed = 2
};

// The single chain all playback passes through before the device: five
// effect slots, the resampler, the master level (per-channel gains and a
// mix mode), the final slot and the built-in dither, between the four
// nodes of the playback queue. It owns the state a user sets per slot
// (bypass, solo, monitor, lock, on/off), changes the running queue when
// plug-ins come and go, and reports every change through its signals.
// Every element it makes has it as editor host, so that format changes and
// processing starts reach it. One object per process; its operations run on
// the main thread unless they say otherwise.
class TMasterSection : public TPluginUi
{
  Q_OBJECT

public:
  // Codes the frame shows on its panel buttons.
  enum EPanelState
  {
    kPanelEmpty = 0,
    kPanelActive = 1,
    kPanelBypassed = 4
  };
  // The rendering copy's flags.
  enum ERenderFlag
  {
    kRenderWithoutMasterAndFinal = 1,
    kRenderWithoutBypassed = 2,
    kRenderWithoutMasterSection = 4
  };
  static constexpr int kChannels = 8;

  TMasterSection();
  ~TMasterSection() override;

  // The one master section, or null before CreateMasterSection.
  static TMasterSection* Global();

  // Builds the section on the launched queue: the dither, the master level
  // and the resampler go in before the output side. False when the queue
  // is missing or in error.
  bool Open(TAudioQueue* queue, bool finalPanel, bool openFlag);
  TAudioQueue* GetQueue() const { return m_queue; }
  int QueueStatus() const;

  // Slot queries; an invalid slot answers nothing, false or 0.
  TPlugin* GetSlotElement(slotIndex_t slot) const;
  TPlugin* SlotAt(slotIndex_t slot) const;
  slotIndex_t SlotIndexOf(const TPlugin* plugin) const;
  TPlugin* ElementByPersistentIndex(int persistent, bool force) const;
  bool QuerySlotFlag(slotIndex_t slot) const;
  bool IsSlotActive(slotIndex_t slot) const;
  bool IsSlotLocked(slotIndex_t slot) const;
  // The locked flag the section owns for an element.
  bool IsLocked(const TPlugin* plugin) const { return plugin && m_locked.count(plugin) != 0; }
  bool IsSoloSlot(slotIndex_t slot) const { return IsValidSlot(slot) && slot == m_soloSlot; }
  int GetSlotChannelProcessing(slotIndex_t slot) const;
  int GetSlotChannelCount(slotIndex_t slot) const;
  bool IsQbxSlot(slotIndex_t slot) const;
  std::vector<TPlugin*> FinalSlotPlugins() const;
  bool HasLivePlugins() const;
  bool AreAllEffectsBypassed() const;
  // An effect slot holds, switched on, the adaptive plug-in whose "Freeze"
  // parameter is off (at most half way): the start of a rendering would
  // then be processed while it still adapts.
  bool NeedsFreezeWarning() const;
  // An effect slot holds, switched on, the version 3 plug-in of the key
  // whose parameter of the title has a normalized value of at most limit.
  bool HasActiveEffectWithParameterAtMost(const QByteArray& key, const QString& title, double limit) const;
  int VisibleEffectSlotCount() const;
  bool CanShiftDown(slotIndex_t slot) const;
  bool CanShiftUp(slotIndex_t slot) const;
  int GetEffectPanelState() const;
  int GetFinalPanelState() const;
  int GetPlaybackPanelState() const { return kPanelEmpty; }
  int GetResamplingState() const;
  int GetMasterLevelState() const;

  // Per-slot state.
  bool SetSlotValue(slotIndex_t slot, bool bypass, bool checkSolo, int bypassMode);
  void Solo(slotIndex_t slot, bool on);
  void CheckSolo();
  void SetActiveSlot(slotIndex_t slot, bool on);
  TPlugin* MonitoredElement();
  bool SetSlotProperty(slotIndex_t slot, bool active);
  void SetSlotLocked(slotIndex_t slot, bool locked);
  void SetSlotChannelProcessing(slotIndex_t slot, int value);
  void BypassAllEffects(bool on);
  slotIndex_t SoloSlot() const { return m_soloSlot; }
  slotIndex_t MonitoredSlot() const { return m_monitoredSlot; }

  // Master level.
  void SetChannelGain(int channel, float gain);
  void SetLinkedChannelGain(int channel, bool link, float gain);
  void SetAllChannelGains(float gain);
  float MaxChannelGain() const;
  void ChangeMasterGainDb(double dB);
  void ResetChannelGains();
  void ApplyMixMode();
  float ChannelGain(int channel) const
  {
    return channel >= 0 && channel < kChannels ? m_channelGains[size_t(channel)] : 0.f;
  }
  int MixMode() const { return m_mixMode; }
  void SetMixMode(int mode) { m_mixMode = mode; }
  int ChannelCount() const { return m_channelCount; }
  int DisplayChannelCount() const { return m_displayChannelCount; }
  int SampleRate() const { return m_sampleRate; }
  quint32 ChannelMapWord() const { return m_channelMapWord; }
  quint8 ChannelMap(int i) const { return m_channelMap[size_t(i)]; }
  quint8 ChannelPartner(int i) const { return m_channelPartner[size_t(i)]; }

  // Resampling and dithering.
  void SetResampling(EResampling mode, int rate);
  void SetResamplerRate(int rate, bool notify);
  EResampling ResamplingMode() const { return m_resamplingMode; }
  void SetInternalDither(bool on);
  bool InternalDither() const { return m_internalDither; }
  bool HasFinalPanel() const { return m_hasFinalPanel; }
  TPlugin* Resampler() const { return m_resampler; }
  TPlugin* Dither() const { return m_dither; }
  TPlugin* MasterLevel() const { return m_masterLevel; }

  // Changing the chain.
  TPlugin* InsertPlugin(slotIndex_t slot, const TPluginRef& ref, TQbxShell* shell, const QByteArray& geometry,
                        int channelProcessing, bool showUi, bool active, bool bypassed, bool locked,
                        bool shaded, bool savePlacement);
  TPlugin* InsertPluginByKey(slotIndex_t slot, const QByteArray& key);
  int ClearSlot(slotIndex_t slot, bool savePlacement);
  void RemovePlugin(slotIndex_t slot);
  void ExecuteSlotCommand(slotIndex_t slot, const QByteArray& command);
  void RemoveInternalDither();
  bool MoveSlot(slotIndex_t from, slotIndex_t to, bool quiet = false);
  bool ShiftPlugins(slotIndex_t slot, int direction);
  void Reset();
  // Takes the master level's format up again (after a preset was loaded).
  void ReinitMasterLevelFormat();

  // The rendering copy of the chain; each entry's parameter set is a clone
  // the caller releases with ReleaseRenderChain.
  std::vector<TQueueElementSpec> BuildRenderChain(int flags, int placeholders) const;
  static void ReleaseRenderChain(std::vector<TQueueElementSpec>& chain);

  // Slot editor windows, through the plug-in windows' hook.
  void ShowSlotPlugin(slotIndex_t slot, bool show, const QByteArray& geometry = QByteArray(),
                      bool shaded = false);
  void UpdateSlotWindow(slotIndex_t slot, bool show);
  bool GetSlotInfo(slotIndex_t slot) const;
  int GetSlotWindowPlacement(slotIndex_t slot, QByteArray& geometry, bool& shaded) const;
  void RestoreSlotWindowPlacement(slotIndex_t slot, const QByteArray& geometry, bool shaded);

  // A parameter set that reached one of the built-in elements: the master
  // section takes the gains, mix mode, dithering or resampling over.
  void RestoreBuiltInState(const TPluginRef& ref, TRefOpcodes* parameters);

  // An element that closes lets its host go; the master section is the
  // host of all its elements and stays.
  QObject* _DestroyUi(bool canSaveParams, bool canDeletePluginWindow) override { return nullptr; }
  // The editor-host notices of the elements. Queue thread or main thread.
  void OnProcessingStarted() override;
  void OnProcessingStopped() override;
  void SetStreamFormat(int sampleRate, int channels, int flags) override;
  // The channel configuration: rate, count and channel-map word.
  void OnChannelConfiguration(int sampleRate, int channels, quint32 channelMap);

  // Process-wide depth counters other code reads on the main thread.
  static int InsertionDepth();
  static int ResetDepth();

signals:
  void SignalDataChange(int iSlot = -1);
  void SignalTimerRequest(bool start);
  void SignalChannelChange(bool contextRestoringGeneralWindowLayout);
  void SignalLevelChange();
  void SignalMixChange();
  void SignalBeginReorderSlots();
  void SignalEndReorderSlots(bool changed, int iHotSlot);
  void SignalSampleRateSettingChange(qint32 mode, int sampleRate);
  void SignalResamplerActive(bool status);
  void SignalNeedSlotVisible(slotIndex_t slot);
  // What the slot's editor window is to do: be shown or hidden, take a
  // placement (an empty geometry lets it choose), take its slot's title.
  // The plug-in windows connect to every master section when it is made
  // (TMasterSectionSignaler) and act at once, in the order emitted.
  void SignalShowEditor(TPlugin* plugin, slotIndex_t slot, bool show);
  void SignalPlaceEditor(TPlugin* plugin, const QByteArray& geometry, bool shaded);
  void SignalTitleEditor(TPlugin* plugin, slotIndex_t slot);

protected:
  void customEvent(QEvent* event) override;

private:
  void ApplyGains();
  void SetMasterLevelParameter(int index, double value);
  void SetDitherActive(bool on);
  void RebuildChannelMaps();
  void OnQueueRearranged();
  void AttachBuiltIn(TPlugin* element);
  void RearrangeWithoutChange();
  // The element before which a plug-in goes back into effect slot `to`.
  TPlugin* EffectInsertionBefore(slotIndex_t to) const;
  void StorePlacement(TPlugin* plugin);
  void RetitleEditors();
  static bool Shutting();

  slotIndex_t m_monitoredSlot = -1;
  bool m_queueStarted = false;
  std::array<bool, kEffectSlotCount> m_soloSavedBypass{};
  std::array<qint32, kEffectSlotCount> m_soloSavedBypassMode{};
  int m_channelCount = 2;
  int m_displayChannelCount = 2;
  int m_reportedChannelCount = 2;
  int m_sampleRate = 44100;
  std::array<std::array<float, kChannels>, 4> m_levelValues{};
  slotIndex_t m_soloSlot = -1;
  int m_mixMode = 0;
  EResampling m_resamplingMode = kResamplingOff;
  bool m_internalDither = false;
  bool m_hasFinalPanel = false;
  bool m_openFlag = false;
  quint32 m_channelMapWord = 0x10;
  std::array<quint8, kChannels> m_channelMap{};
  std::array<quint8, kChannels> m_channelPartner{};
  std::array<TPlugin*, kSlotCount> m_slots{};
  std::array<float, kChannels> m_channelGains{};
  TPlugin* m_resampler = nullptr;
  TPlugin* m_dither = nullptr;
  TPlugin* m_masterLevel = nullptr;
  TAudioQueue* m_queue = nullptr;
  bool m_meterResetPending = false;
  std::recursive_mutex m_hostMutex;
  std::set<const TPlugin*> m_locked;
};

// Makes the one master section and its playback queue (once); registers the
// built-in processors it uses. False when the queue could not be opened.
bool CreateMasterSection();
// Resets the section and quits its queue; the object stays until exit.
void ShutdownMasterSection();
// Emits SignalDataChange(slot) on the master section when it exists.
void NotifySlotDataChange(slotIndex_t slot);
int GetPluginChannelProcessing(const TPlugin* plugin);
