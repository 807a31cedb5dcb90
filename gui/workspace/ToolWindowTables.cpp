/*
 * Holds the fixed data about the tool windows and loads it where the window code looks it up. The
 * command table pairs commands with window names, RegisterToolWindowContents() fills the global
 * registry and sort priorities, and AddDockCategories() tells a dock site what it accepts. The
 * window name is the shared key, so its spelling must agree in the table, the registry and the two
 * name tests at the end.
 */
#include "gui/workspace/ToolWindowTables.h"

#include "framework/appkit/TContent.h"
#include "gui/appkit/TDockSite.h"

// The header declares the same size, so a row added or removed means changing both.
// ToolWindowTitle() also searches these rows by window name to find the command whose text becomes
// the title.
const TToolWindowCommand kToolWindowCommands[22] = {
    {"ActShowMarkerControl", "MarkersWindow"},
    {"ActShowClipList", "ClipListWindow"},
    {"ActShowMontageEffects", "MontageEffectsWindow"},
    {"ActShowNotes", "NotesWindow"},
    {"ActShowSampleAttributes", "SampleAttributesWindow"},
    {"ActShowFileBrowser", "FileBrowserWindow"},
    {"ActShowMetaData", "MetaDataWindow"},
    {"ActShowMasterSection", "MasterSectionWindow"},
    {"ActShowMontageFiles", "MontageFilesWindow"},
    {"ActShowHistory", "HistoryWindow"},
    {"ActShowClipEditor", "ClipEditorWindow"},
    {"ActShowNavigator", "NavigatorWindow"},
    {"ActShowMontageWaveMatchingControl", "XFadeWindow"},
    {"ActShowCdTracks", "CdTracksWindow"},
    {"ActShowGroups", "MontageGroupWindow"},
    {"ActShowErrorCorrection", "ErrorCorrectionWindow"},
    {"ActShowSpectrumEditor", "SpectrumEditorWindow"},
    {"ActShowLog", "LogWindow"},
    {"ActShowBackgroundTasks", "BackgroundTaskWindow"},
    {"ActShowProject", "ProjectWindow"},
    {"ActShowWatchFolders", "WatchFoldersWindow"},
    {"ActShowBatchPlugins", "PluginsWindow"},
};

void AddDockCategories(TDockSite& site)
{
  site.AddCompatibleDockableCategory("Common", true);
  // The one category passed false: control windows do not take it.
  site.AddCompatibleDockableCategory("Center", false);
  site.AddCompatibleDockableCategory("Meter", true);
  site.AddCompatibleDockableCategory("Wave", true);
  site.AddCompatibleDockableCategory("AudioMontage", true);
  site.AddCompatibleDockableCategory("Batch", true);
}

void RegisterToolWindowContents()
{
  // The key is the content's own name, so an entry cannot be filed under a different name than it
  // carries.
  const auto add = [](const TContent& content) { g_tabPanelRegistry.insert(content.name, content); };
  add(TContent(QSet<QByteArray>{"Common"}, "MasterSectionWindow"));
  add(TContent("Common", "FileBrowserWindow"));
  // The meters carry Common beside Meter, so ToolWindowApplies() accepts them for a Wave document
  // too, although Wave is not in their set.
  add(TContent(QSet<QByteArray>{"Meter", "Common"}, "LevelMeterWindow"));
  add(TContent(QSet<QByteArray>{"Meter", "Common"}, "SpectroscopeWindow"));
  add(TContent(QSet<QByteArray>{"Meter", "Common"}, "OscilloscopeWindow"));
  // Without Common, this window applies only while the active kind is one of these three; an empty
  // kind disables its command.
  add(TContent(QSet<QByteArray>{"Wave", "AudioMontage", "Batch"}, "MetaDataWindow"));
  add(TContent(QSet<QByteArray>{"Wave", "AudioMontage"}, "MarkersWindow"));
  add(TContent("Wave", "SampleAttributesWindow"));
  add(TContent("AudioMontage", "ClipListWindow"));
  add(TContent("AudioMontage", "NotesWindow"));
  add(TContent("AudioMontage", "MontageEffectsWindow"));
  add(TContent("Common", "BackgroundTaskWindow"));

  // A priority belongs to a whole combination of categories, not to a single one: Wave with
  // AudioMontage has 700, Wave alone 100. Common alone gets no entry here.
  g_tabPanelSortPriority.insert(TagSortKey({"Common", "Meter"}), 900);
  g_tabPanelSortPriority.insert(TagSortKey({"Wave", "AudioMontage", "Batch"}), 800);
  g_tabPanelSortPriority.insert(TagSortKey({"Wave", "AudioMontage"}), 700);
  g_tabPanelSortPriority.insert(TagSortKey({"Wave"}), 100);
  g_tabPanelSortPriority.insert(TagSortKey({"AudioMontage"}), 90);
  g_tabPanelSortPriority.insert(TagSortKey({"Batch"}), 80);
}

bool IsToolWindowMadeAtStart(const QByteArray& name)
{
  static const char* const kMadeAtStart[] = {"MasterSectionWindow", "LevelMeterWindow", "MarkersWindow",
                                             "FileBrowserWindow", "MontageEffectsWindow"};
  for (const char* made : kMadeAtStart)
    if (name == made)
      return true;
  return false;
}

bool IsMasterToolWindow(const QByteArray& name)
{
  // Both names also stand in kMadeAtStart above; keep this a subset of that list when changing
  // either.
  return name == "MasterSectionWindow" || name == "LevelMeterWindow";
}
