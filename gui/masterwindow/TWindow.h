#pragma once

#include "engine/master/MasterSectionSlots.h"
#include "gui/appkit/TAbstractTabPanel.h"

#include <QPointer>

class TActionRegistry;
class TPlugin;
class TPluginWindow;

namespace MasterSection {

class TFrame;

// The dockable tool window of the master section, opened from the Windows
// menu as "MasterSectionWindow". Its body is the frame; the window owns
// the master section's command registry and serves the window's commands:
// on/off, reset, mix modes, the slot commands by number, the master gain
// steps and the options of the slots' plug-in windows. At most one exists;
// others reach it through the static operations, which all tolerate its
// absence.
class TWindow : public TToolPanel
{
  Q_OBJECT

public:
  explicit TWindow(QWidget* parent = nullptr);
  ~TWindow() override;

  static TWindow* Instance();
  // The window's registry; null without a window.
  static TActionRegistry* GetActionRegistry();
  static bool IsBypassAllChecked();
  static void ToggleBypassAll();
  static bool ShowSlotPluginMenu(slotIndex_t slot, const QRect& place);
  static bool ShowSlotPresetMenu(slotIndex_t slot, const QRect& place);
  static int FocusedPersistentSlot();
  // Connects the on/off signal (true: what is played goes through the
  // section) to the receiver's slot or signal, given as SLOT() or SIGNAL()
  // text; false without a window.
  static bool ConnectOnOff(QObject* receiver, const char* slot);
  // A slot's editor window follows the frame: the frame's slot tabs and the
  // window's focused slot go both ways, and the resampler's editor and the
  // resampling row show the same rate. Once per editor; slotKind as
  // SlotKindOf gives it.
  static void ConnectPluginEditor(TPluginWindow* window, TPlugin* plugin, int slotKind);
  // The window's command bar follows the master section's changes and the
  // option that shows the plug-in controls in plug-in windows.
  static void ConnectCommandBar(TPluginWindow* receiver);
  // The command bar of every slot's editor window goes to the area the
  // options name; works without the master-section window.
  static void PlaceCommandBars();
  // At start: the last run's master section comes back, unless an earlier
  // run left settings and the options say not to restore it, or the user
  // holds Control to start with the section as it is.
  static void LoadLastPresetAtStart();
  // The program makes its master section after its windows: from then on
  // the window shows and follows it (and a start-up load waiting for it
  // runs), whether or not the window has been shown yet.
  static void AttachToMasterSection();

  TFrame* Frame() const { return m_frame; }
  TActionRegistry* Registry() const { return m_registry; }
  QString Title() const override;
  QIcon TabIcon() const override;
  QSize sizeHint() const override;
  QSize SmartSizeHint() const override;
  QByteArray CaptureState() const override;
  void RestoreState(const QByteArray& state) override;

signals:
  void SignalControlVisibilityChange();
  void SignalMasterSectionOnOff(bool on);

public slots:
  void _ActMsPlayback(const TActionRegistry* r);
  void _ActMsReset(const TActionRegistry* r);
  void _ActMsNoMix(const TActionRegistry* r) { MixCommand(r, 0); }
  void _ActMsMixMono(const TActionRegistry* r) { MixCommand(r, 1); }
  void _ActMsLeftChannel(const TActionRegistry* r) { MixCommand(r, 2); }
  void _ActMsRightChannel(const TActionRegistry* r) { MixCommand(r, 3); }
  void _ActMsMidChannel(const TActionRegistry* r) { MixCommand(r, 4); }
  void _ActMsSideChannel(const TActionRegistry* r) { MixCommand(r, 5); }
  void _ActMsMixStereo(const TActionRegistry* r) { MixCommand(r, 6); }
  void _ActMsMixMonoInvert(const TActionRegistry* r) { MixCommand(r, 11); }
  void _ActMsMixUnlink(const TActionRegistry* r);
  void _ActMsRender(const TActionRegistry* r);
  void _ActMsRenderDirect(const TActionRegistry* r);
  void _ActMsRenderInPlace(const TActionRegistry* r);
  void _ActMsRearrange(const TActionRegistry* r);
  void _ActMsHidePluginsWithMs(const TActionRegistry* r);
  void _ActMsPluginControlsInWin(const TActionRegistry* r);
  // Switches between a window per slot plug-in and one window with a tab
  // per slot; only while no slot holds a plug-in.
  void _ActMsPluginChainWindow(const TActionRegistry* r);
  void _ActMsMovePluginsWithMs(const TActionRegistry* r);
  // Places the plug-in named by the command's argument (a plug-in key: the
  // plug-in tree binds one such command per shortcut) or by its trigger's
  // data into the current slot.
  void _ActMsInsertPlugin(const TActionRegistry* r);
  void _ActMsRestoreConfigAsStartup(const TActionRegistry* r);
  // A batch processor made from the section's plug-ins; the program has no
  // batch processors, so the command stays disabled.
  void _ActMsCreateBatch(const TActionRegistry* r);
  // The plug-in settings page, as the main window's command of that name.
  void _ActAudioPluginSettings(const TActionRegistry* r);
  void _ActMsSelectSlotF1(const TActionRegistry* r) { SelectSlotCommand(r, kFinalSlot); }
  void _ActMsBypassSlotF1(const TActionRegistry* r) { BypassSlotCommand(r, kFinalSlot); }
  // The slots other layouts have (a second final slot, two playback
  // processing slots): the focus settles on the final slot, the bypass
  // finds no row.
  void _ActMsSelectSlotF2(const TActionRegistry* r) { SelectSlotCommand(r, kFinalSlot + 1); }
  void _ActMsBypassSlotF2(const TActionRegistry* r) { BypassSlotCommand(r, kFinalSlot + 1); }
  void _ActMsSelectSlotP1(const TActionRegistry* r) { SelectSlotCommand(r, kFinalSlot + 1); }
  void _ActMsBypassSlotP1(const TActionRegistry* r) { BypassSlotCommand(r, kFinalSlot + 1); }
  void _ActMsSelectSlotP2(const TActionRegistry* r) { SelectSlotCommand(r, kFinalSlot + 2); }
  void _ActMsBypassSlotP2(const TActionRegistry* r) { BypassSlotCommand(r, kFinalSlot + 2); }
  // The program has no manual to open on the window's page: the window's
  // controls explain themselves instead, one click each (What's This).
  void _ActHelpAboutWindow(const TActionRegistry* r);
  void _ActMsSelectSlotNext(const TActionRegistry* r);
  void _ActMsSelectSlotPrev(const TActionRegistry* r);
  void _ActMsLevelPlus01(const TActionRegistry* r) { GainCommand(r, 0.1); }
  void _ActMsLevelPlus1(const TActionRegistry* r) { GainCommand(r, 1); }
  void _ActMsLevelPlus6(const TActionRegistry* r) { GainCommand(r, 6); }
  void _ActMsLevelMinus01(const TActionRegistry* r) { GainCommand(r, -0.1); }
  void _ActMsLevelMinus1(const TActionRegistry* r) { GainCommand(r, -1); }
  void _ActMsLevelMinus6(const TActionRegistry* r) { GainCommand(r, -6); }
  void _ActMsLevelReset(const TActionRegistry* r);
  void _ActMsSelectSlot01(const TActionRegistry* r) { SelectSlotCommand(r, 0); }
  void _ActMsBypassSlot01(const TActionRegistry* r) { BypassSlotCommand(r, 0); }
  void _ActMsSoloSlot01(const TActionRegistry* r) { SoloSlotCommand(r, 0); }
  void _ActMsSelectSlot02(const TActionRegistry* r) { SelectSlotCommand(r, 1); }
  void _ActMsBypassSlot02(const TActionRegistry* r) { BypassSlotCommand(r, 1); }
  void _ActMsSoloSlot02(const TActionRegistry* r) { SoloSlotCommand(r, 1); }
  void _ActMsSelectSlot03(const TActionRegistry* r) { SelectSlotCommand(r, 2); }
  void _ActMsBypassSlot03(const TActionRegistry* r) { BypassSlotCommand(r, 2); }
  void _ActMsSoloSlot03(const TActionRegistry* r) { SoloSlotCommand(r, 2); }
  void _ActMsSelectSlot04(const TActionRegistry* r) { SelectSlotCommand(r, 3); }
  void _ActMsBypassSlot04(const TActionRegistry* r) { BypassSlotCommand(r, 3); }
  void _ActMsSoloSlot04(const TActionRegistry* r) { SoloSlotCommand(r, 3); }
  void _ActMsSelectSlot05(const TActionRegistry* r) { SelectSlotCommand(r, 4); }
  void _ActMsBypassSlot05(const TActionRegistry* r) { BypassSlotCommand(r, 4); }
  void _ActMsSoloSlot05(const TActionRegistry* r) { SoloSlotCommand(r, 4); }
  void _ActMsSelectSlot06(const TActionRegistry* r) { SelectSlotCommand(r, 5); }
  void _ActMsBypassSlot06(const TActionRegistry* r) { BypassSlotCommand(r, 5); }
  void _ActMsSoloSlot06(const TActionRegistry* r) { SoloSlotCommand(r, 5); }
  void _ActMsSelectSlot07(const TActionRegistry* r) { SelectSlotCommand(r, 6); }
  void _ActMsBypassSlot07(const TActionRegistry* r) { BypassSlotCommand(r, 6); }
  void _ActMsSoloSlot07(const TActionRegistry* r) { SoloSlotCommand(r, 6); }
  void _ActMsSelectSlot08(const TActionRegistry* r) { SelectSlotCommand(r, 7); }
  void _ActMsBypassSlot08(const TActionRegistry* r) { BypassSlotCommand(r, 7); }
  void _ActMsSoloSlot08(const TActionRegistry* r) { SoloSlotCommand(r, 7); }
  void _ActMsSelectSlot09(const TActionRegistry* r) { SelectSlotCommand(r, 8); }
  void _ActMsBypassSlot09(const TActionRegistry* r) { BypassSlotCommand(r, 8); }
  void _ActMsSoloSlot09(const TActionRegistry* r) { SoloSlotCommand(r, 8); }
  void _ActMsSelectSlot10(const TActionRegistry* r) { SelectSlotCommand(r, 9); }
  void _ActMsBypassSlot10(const TActionRegistry* r) { BypassSlotCommand(r, 9); }
  void _ActMsSoloSlot10(const TActionRegistry* r) { SoloSlotCommand(r, 9); }
  void _ActMsSelectSlot11(const TActionRegistry* r) { SelectSlotCommand(r, 10); }
  void _ActMsBypassSlot11(const TActionRegistry* r) { BypassSlotCommand(r, 10); }
  void _ActMsSoloSlot11(const TActionRegistry* r) { SoloSlotCommand(r, 10); }
  void _ActMsSelectSlot12(const TActionRegistry* r) { SelectSlotCommand(r, 11); }
  void _ActMsBypassSlot12(const TActionRegistry* r) { BypassSlotCommand(r, 11); }
  void _ActMsSoloSlot12(const TActionRegistry* r) { SoloSlotCommand(r, 11); }
  void _PlayStopChange(bool rearrangeContext);
  void _UpdateOnOff();
  void _AboutToQuit();

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void MixCommand(const TActionRegistry* r, int mode);
  void GainCommand(const TActionRegistry* r, double dB);
  void SelectSlotCommand(const TActionRegistry* r, slotIndex_t slot);
  void BypassSlotCommand(const TActionRegistry* r, slotIndex_t slot);
  void SoloSlotCommand(const TActionRegistry* r, slotIndex_t slot);
  void FocusSlot(slotIndex_t slot);
  void SetOnOffButton(bool off);
  // Follows the moves of the frame that holds the window while it floats.
  void WatchHoldingFrame();

  TActionRegistry* m_registry;
  TFrame* m_frame = nullptr;
  QPointer<QWidget> m_holdingFrame;
};

} // namespace MasterSection
