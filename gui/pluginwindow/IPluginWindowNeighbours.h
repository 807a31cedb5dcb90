#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class QObject;
class QPoint;
class QRect;
class QTabBar;
class QWidget;
class TPlugin;
class TPluginEditorHost;
class TPluginWindow;

// A master-section slot as its window's commands see it.
struct TMasterSlotState
{
  bool holdsPlugin = false;
  bool on = false; // holds a plug-in that is switched on
  bool bypassed = false;
};

// What the plug-in windows ask of the master section and the preset menus,
// which live in gui folders after this one. Until they put their answer in
// place, the neutral answers below run (no master section holds a plug-in);
// the montages answer through their own hook (IMontageChainAnswers.h).
class IPluginWindowNeighbours
{
public:
  virtual ~IPluginWindowNeighbours() = default;

  // Master section (not built yet).
  // Whether the master section shows its plug-ins in one chain window
  // (the window mode "masterSectionPluginUiSelection" 18).
  virtual bool MasterSectionInChainMode() const;
  // Whether any of the effect slots 0 to 4 or the final slot 6 holds a plug-in.
  virtual bool MasterSectionHoldsPlugins() const { return false; }
  virtual bool MasterSectionIsInserting() const { return false; }
  virtual int MasterSectionSlotIndexOf(TPlugin* plugin) const { return -1; }
  // Makes the master section the editor of its final slot's element again.
  virtual void AttachMasterSectionAsFinalSlotEditor() {}
  virtual void MasterSectionDataChanged(int slot) {}
  // The master-section option "pluginControlsInPluginWindow2": the command
  // bar with the preset box is shown.
  virtual bool PluginControlsInPluginWindow() const { return true; }
  // The master-section option "pgCommandBarPos": the tool-bar area where
  // the command bar docks (4 = top), and its change by a drag of the bar.
  virtual int CommandBarArea() const { return 4; }
  virtual void SetCommandBarArea(int area) {}
  // Has the master section re-dock the command bars of all its windows.
  virtual void RedockMasterSectionCommandBars() {}
  // Fills a chain window's tab bar with the slots (tab data: slot index).
  virtual void MasterSectionFillTabs(QTabBar* tabs) const {}
  // The master section's object, whose "SignalBeginReorderSlots()" and
  // "SignalEndReorderSlots(bool, int)" a chain window's tabs follow.
  virtual QObject* MasterSection() const { return nullptr; }
  // Shows the slot's plug-in in the window; false when it refuses.
  virtual bool MasterSectionShowSlotPlugin(TPluginWindow* window, int slot) { return false; }
  virtual TMasterSlotState MasterSectionSlotState(int slot) const { return {}; }
  virtual int MasterSectionSoloSlot() const { return -1; }
  // The slot number after the last used effect slot.
  virtual int MasterSectionUsedEffectSlots() const { return 0; }
  // 1 resampling to the audio device's rate.
  virtual int MasterSectionResamplingMode() const { return 0; }
  virtual void MasterSectionSetResampling(int mode) {}
  virtual void MasterSectionSetBypass(int slot, bool bypassed) {}
  virtual void MasterSectionSetSolo(int slot, bool solo) {}
  virtual void MasterSectionSetSlotOn(int slot, bool on) {}
  virtual void MasterSectionMoveSlot(int from, int to) {}
  virtual void MasterSectionRemovePlugin(int slot) {}
  virtual void MasterSectionSlotPluginMenu(int slot, const QRect& globalRect) {}
  virtual void MasterSectionSlotPresetMenu(int slot, const QRect& globalRect) {}
  // Renders the active audio file in place.
  virtual void RenderActiveDocumentInPlace() {}

  // The preset menus. ExecQbx2PresetMenu answers -3 (nothing chosen), a
  // program number, -1 (a program or bank file was loaded) or -2 (rename).
  virtual int ExecQbx2PresetMenu(QWidget* parent, const QRect* buttonRect, const QString& name, void* ownSet,
                                 void* effect, void* instanceMutex)
  {
    return -3;
  }
  // Renames the current QBX 2 program; false when cancelled.
  virtual bool RenameQbx2Program(QWidget* window, void* effect) { return false; }
  // Opens a help page over the window; false when there is no help to show
  // it with (the neutral answer).
  virtual bool ShowHelpPage(const QByteArray& address, QWidget* window) { return false; }
  virtual void RefreshQbx2ProgramNameCache(void* instance) {}
  // The slot preset menu of a plug-in (save, load, organize presets).
  virtual void ShowPluginPresetMenu(QWidget* parent, TPlugin* plugin, QWidget* nameBox, int slotIndex,
                                    const QRect& buttonRect)
  {
  }
};
// The answers in place now. Main thread.
IPluginWindowNeighbours& PluginWindowNeighbours();
// Puts an answer in place (not owned); null puts the neutral one back.
void SetPluginWindowNeighbours(IPluginWindowNeighbours* neighbours);

// Puts an answer in place for its own lifetime, then the previous one back.
class TScopedPluginWindowNeighbours
{
public:
  explicit TScopedPluginWindowNeighbours(IPluginWindowNeighbours& neighbours);
  ~TScopedPluginWindowNeighbours();
  TScopedPluginWindowNeighbours(const TScopedPluginWindowNeighbours&) = delete;
  TScopedPluginWindowNeighbours& operator=(const TScopedPluginWindowNeighbours&) = delete;

private:
  IPluginWindowNeighbours* m_previous;
};
