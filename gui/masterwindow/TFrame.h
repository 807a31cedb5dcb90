#pragma once

#include "engine/master/MasterSectionSlots.h"
#include "framework/appkit/TDisplayNotifier.h"
#include "gui/masterwindow/MeterBallistics.h"

#include <QFrame>

#include <array>
#include <atomic>

class QActionGroup;
class QBoxLayout;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;
class TActionRegistry;
class TTaggedInputStream;
class TTaggedOutputStream;

namespace MasterSection {

class TChannel;
class TKnob;
class TPresetBox;
class TRuler;
class TSlot;
class TSubFrame;
class TSubFrameHeader;

// The body of the master-section window, top to bottom: the on/off
// button with the preset box, reset and settings; the effect pane with
// its five slot rows; the resampling pane; the master level pane with a
// fader channel per output channel, level scales and meters, and the mix,
// unlink and lock buttons; the final effect / dithering pane; the render
// button. It follows the master section (pane colours, visible rows,
// faders, meters) and serves the commands on panes, on the focused slot
// and on the mix area.
class TFrame : public QFrame, public IDisplaySubscriber
{
  Q_OBJECT

public:
  TFrame(QWidget* parent, TActionRegistry* registry);
  ~TFrame() override;

  // The row of a slot: 0-4 the effect rows, 5 resampling, 6 final.
  TSlot* SlotRow(slotIndex_t slot) const;
  // The slot the slot commands act on: that of the active plug-in
  // window of the master section, else the focused one.
  slotIndex_t ActivePluginWindowSlot() const;
  slotIndex_t FocusedSlot() const { return m_focusedSlot; }
  int VisibleRows() const { return m_visibleRows; }
  void WritePaneStates(TTaggedOutputStream& stream) const;
  void ReadPaneStates(TTaggedInputStream& stream);
  void ResetPreset();
  bool ShowSlotPluginMenu(slotIndex_t slot, const QRect& place);
  bool ShowSlotPresetMenu(slotIndex_t slot, const QRect& place);
  void SetResamplingSampleRate(int rate);

  TSubFrame* EffectPane() const { return m_effectBox; }
  TSubFrame* ResamplingPane() const { return m_resamplingBox; }
  TSubFrame* MasterPane() const { return m_masterBox; }
  TSubFrame* FinalPane() const { return m_finalBox; }
  TSubFrame* PlaybackPane() const { return m_playbackBox; }
  TSubFrame* SpeakerPane() const { return m_speakerBox; }
  TKnob* SpeakerGainKnob() const { return m_speakerGain; }
  TChannel* Channel(int i) const { return m_channels[size_t(i)]; }
  TPresetBox* PresetBox() const { return m_presetBox; }
  QMenu* PaneVisibilityMenu() const { return m_paneMenu; }
  QToolButton* Button(const char* name) const;
  // The shown meter values of a channel: level, peak and hold.
  float ShownLevel(int channel) const { return m_meters[size_t(channel)].level; }
  float ShownPeak(int channel) const { return m_meters[size_t(channel)].peak; }
  float ShownHold(int channel) const { return m_meters[size_t(channel)].hold; }
  bool IsMeterRunning() const { return m_meterTimer.load() != 0; }

  // Follows the master section once it exists; false while it does not.
  bool AttachToMaster();

  // A display tick: blinking mix button and meters. The ticks come only
  // while the frame is shown, so a closed window does not wake the program.
  void OnDisplayNotification(int rate) override;
  // Subscribes to the display's ticks while the window shows something that
  // moves, and leaves them otherwise.
  void UpdateTicking();
  bool IsTicking() const { return TDisplayNotifier::Instance().IsSubscribed(this, TDisplayNotifier::kSlow); }

signals:
  void SignalShowTab(slotIndex_t slot);
  void SignalAttached();

public slots:
  void _AfterReorderingSlot(bool changed, int iHotSlot);
  void _UpdateMixButtons();
  void _ChannelChange(bool contextRestoringGeneralWindowLayout);
  void _LevelChange();
  void _SetTimer(bool start);
  void _OnOff(bool enabledState);
  void _UpdateControls();
  void _SetFocusedSlot(slotIndex_t i);
  void _EnsureSlotVisible(slotIndex_t i);
  // The preset box loads the last run's master section (or the built-in
  // start-up preset); the window queues it once at start.
  void _LoadLastPreset();

  void _ActMsCollapseEffectPanel(const TActionRegistry* r);
  void _ActMsCollapseResamplingPanel(const TActionRegistry* r);
  void _ActMsCollapseMasterPanel(const TActionRegistry* r);
  void _ActMsCollapseDitheringPanel(const TActionRegistry* r);
  void _ActMsCurrSlotShadePlug(const TActionRegistry* r);
  void _ActMsCurrSlotClear(const TActionRegistry* r);
  void _ActMsCurrSlotBypass(const TActionRegistry* r);
  void _ActMsCurrSlotSolo(const TActionRegistry* r);
  void _ActMsCurrSlotMonitor(const TActionRegistry* r);
  void _ActMsCurrSlotShowPlug(const TActionRegistry* r);
  void _ActMsCurrSlotLock(const TActionRegistry* r);
  void _ActMsCurrSlotActive(const TActionRegistry* r);
  void _ActMsCurrSlotPluginMenu(const TActionRegistry* r);
  void _ActMsCurrSlotPresetMenu(const TActionRegistry* r);
  void _ActMsBypassAll(const TActionRegistry* r);
  void _ActMsMixResetPeaks(const TActionRegistry* r);
  void _ActMsMixResetSliders(const TActionRegistry* r);
  // A per-preset command ("ActExplicitAudioQueuePreset>name.dat"): the
  // preset box loads the preset file the command names.
  void _ActExplicitAudioQueuePreset(const TActionRegistry* r);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void BuildForm();
  TSubFrame* AddPane(QVBoxLayout* frameLayout, const char* name, const QString& title, QToolButton* side,
                     QBoxLayout*& contentLayout);
  TSlot* AddRow(QWidget* parent, QBoxLayout* layout, const QString& name);
  void BuildChannels(QVBoxLayout* masterLayout);
  void BindButtons();
  // One command for every master-section preset, keyed by its file name.
  void RegisterPresetCommands();
  void ApplyVisibleRows();
  void UpdateOnOffColour();
  void SetupPaneVisibility(TSubFrame* pane, const QString& title);
  bool IsExecute(const TActionRegistry* r, bool enabled = true, bool checked = false) const;
  void ResetPeaks();
  TSlot* CurrentRow() const;
  void SetGroupColour(QToolButton* button, int colour, bool forced);
  void NotifyBypassChanged();
  void HoldFaderFeedback(bool held);
  // After a preset: the controllers get each master-section value once,
  // in the order the load signals its changes (bypass, then the faders).
  void SendPresetFeedback();

  TActionRegistry* m_registry;
  QActionGroup* m_mixGroup = nullptr;
  std::array<TChannel*, 8> m_channels{};
  std::array<TSlot*, kEffectSlotCount> m_effectRows{};
  TSlot* m_resamplingRow = nullptr;
  TSlot* m_finalRow = nullptr;
  TSlot* m_playbackRow = nullptr;
  QMenu* m_paneMenu = nullptr;
  TPresetBox* m_presetBox = nullptr;
  std::atomic<int> m_meterTimer{0};
  slotIndex_t m_focusedSlot = 0;
  int m_blinkCounter = 0;
  int m_visibleRows = 2;
  quint32 m_lastChannelMap = 0;
  int m_lastChannelCount = 0;
  bool m_attached = false;

  QVBoxLayout* m_frameLayout = nullptr;
  TSubFrame* m_effectBox = nullptr;
  TSubFrame* m_resamplingBox = nullptr;
  TSubFrame* m_masterBox = nullptr;
  TSubFrame* m_finalBox = nullptr;
  TSubFrame* m_playbackBox = nullptr;
  TSubFrame* m_speakerBox = nullptr;
  TKnob* m_speakerGain = nullptr;
  QHBoxLayout* m_sliderLayout = nullptr;
  QHBoxLayout* m_meterLayout = nullptr;
  std::array<TRuler*, 2> m_levelScales{};

  std::array<TMeterValues, 8> m_meters{};
};

} // namespace MasterSection
