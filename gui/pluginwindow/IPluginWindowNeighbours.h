#pragma once

#include <QByteArray>
#include <QString>

class QObject;
class QRect;
class QWidget;
class TPlugin;
class TPluginEditorHost;

// What the plug-in windows ask of the master section, the montages and the
// preset menus, which live in gui folders after this one. The master section
// and the montage documents are not built yet: until they put their answer
// in place, the neutral answers below run (no master section holds a
// plug-in, no montage is open); the preset menus' folder puts its own.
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

  // Montages (not built yet): the name of the chain a window shows.
  virtual QString MontageChainName(QObject* montage, int chainId) const { return {}; }

  // The preset menus. ExecQbx2PresetMenu answers -3 (nothing chosen), a
  // program number, -1 (a program or bank file was loaded) or -2 (rename).
  virtual int ExecQbx2PresetMenu(QWidget* parent, const QRect* buttonRect, const QString& name, void* ownSet,
                                 void* effect, void* instanceMutex)
  {
    return -3;
  }
  // Renames the current QBX 2 program; false when cancelled.
  virtual bool RenameQbx2Program(QWidget* window, void* effect) { return false; }
  virtual void RefreshQbx2ProgramNameCache(void* instance) {}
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
