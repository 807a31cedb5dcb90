#pragma once

#include "model/audio/TPluginRef.h"

#include <QByteArray>

#include <memory>
#include <vector>

class TTaggedInputStream;
class TTaggedOutputStream;

// Where a plug-in's editor window was when the plug-in last left a
// master-section slot, and whether it was folded to its title bar; keyed by
// the plug-in's identity.
struct TPluginSettingCache
{
  TPluginRef plugin;
  QByteArray geometry;
  bool shaded = false;

  // Equal keys and equal shaded flags.
  bool operator==(const TPluginSettingCache& other) const;
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index);
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
};

// The process-wide list of remembered placements, read lazily from
// "Cache/PluginPlacements.dat" under the settings root (identifier
// "PluginPlacements", the list under "sta") and written back when the
// settings are saved. Main thread.
class TPluginPlacementList
{
public:
  // The first entry of the plug-in's key, or null.
  const TPluginSettingCache* Find(const TPluginRef& plugin) const;
  // Updates the plug-in's entry when it differs, or appends one; either
  // marks the list changed.
  void Store(const TPluginRef& plugin, const QByteArray& geometry, bool shaded);
  const std::vector<TPluginSettingCache>& Entries() const { return m_entries; }

  void RestoreState(TTaggedInputStream& stream);
  void WriteState(TTaggedOutputStream& stream) const;

private:
  std::vector<TPluginSettingCache> m_entries;
};

// The list, read from its file on first use.
TPluginPlacementList& PluginPlacements();
// Whether a store changed the list since the process began (a write does
// not clear it).
bool PluginPlacementsChanged();
// The settings' write: stores the list when it changed, then forgets it so
// that the next use reads the file again. Nothing without a list.
void SavePluginPlacements();
// Registers the setting "PluginSettings" whose write is the above.
void RegisterPluginPlacementsSetting();
