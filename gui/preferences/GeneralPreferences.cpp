/*
 * Loads and saves the general settings group, which mixes the fields of one process-wide object
 * with values that other parts of the program own. A static registration object is given the two
 * functions, and they have to use the same key for a value to survive a restart. Reading also
 * derives values that are not stored and passes the undo choice on to the audio-file editor.
 */
#include "gui/preferences/GeneralPreferences.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TMidiNoteDisplay.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/preferences/AudioDefaults.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/widgets/TFreqEditControl.h"
#include "model/audio/AudioCorePreferences.h"

// Off until the settings are read for the first time.
bool g_useEnhancedPluginTitleBar = false;

namespace {

const TAutoSetting kGeneralPreferences(kGeneralPreferencesGroup, ReadGeneralPreferences,
                                       WriteGeneralPreferences);

} // namespace

TGeneralPreferences& GeneralPreferences()
{
  static TGeneralPreferences preferences;
  return preferences;
}

// A missing key is handled in two ways. Most values return to a fixed default, so the alarm time
// becomes 600 even if 30 was held, while those that pass their own variable as the fallback, such
// as the CSV delimiter, keep what they have.
void ReadGeneralPreferences(TTaggedInputStream& stream)
{
  TGeneralPreferences& p = GeneralPreferences();
  const TGeneralPreferences defaults;
  g_A3Pitch = stream.GetValue(440.0, "A3Pitch");
  AudioCorePreferences().SetAes17On(stream.GetValue(true, "Aes17"));
  Midi::s_midiNoteDisplay.RestoreState(stream, "MidiNoteDisplay");
  g_behaviorAfterClosingTab = stream.GetValue(g_behaviorAfterClosingTab, "AfterClosingTab");
  g_toolWindowTransparency = stream.GetValue(g_toolWindowTransparency, "ToolWindowTransp3");
  p.diagTabAlways = stream.GetValue(defaults.diagTabAlways, "DiagTabAlways");
  // Has no key; each read switches it on, and the writer leaves it out.
  g_useEnhancedPluginTitleBar = true;
  p.playAlarmAfterLongTask = stream.GetValue(defaults.playAlarmAfterLongTask, "PlayAlarmAfterLongTask");
  p.alarmForBlockingTasksOnly =
      stream.GetValue(defaults.alarmForBlockingTasksOnly, "AlarmForBlockingTasksOnly");
  p.alarmTimeAsSeconds = stream.GetValue(defaults.alarmTimeAsSeconds, "AlarmTimeAsSeconds");
  p.alarmSoundFile = TFileName(stream.GetValue(QString(), "AlarmSoundFile"));
  p.undoRedoWithSnapshot = stream.GetValue(defaults.undoRedoWithSnapshot, "UndoRedoWithSnapshot2");
  // Must come after the undo choice is read, since it copies that value to the editor; called
  // earlier, it would pass on the previous one.
  PublishEditorDefaults();
  p.csvDelimiter = stream.GetValue(p.csvDelimiter, "CsvDelimiter");
  g_useAltFileBrowser = stream.GetValue(g_useAltFileBrowser, "useAltFileBrowser");
  g_altFileBrowser = TFileName(stream.GetValue(g_altFileBrowser.qString(), "altFileBrowser"));
  // Derived from the path read just above, so the order matters; the title itself is not stored.
  g_altFileBrowserTitle = ProgramTitle(g_altFileBrowser.qString());
  g_altFileBrowserCmdLine = stream.GetValue(g_altFileBrowserCmdLine, "altFileBrowserCmdLine");
  p.lastPath = TFileName(stream.GetValue(QString(), "lastPath"));
  // The fallback is a fixed 2, so a missing key replaces the factor the view had.
  WaveViewPreferences().horzZoomFactor = stream.GetValue(2, "horzZoomFactor");
  p.useSaveDialogForShortcut = stream.GetValue(defaults.useSaveDialogForShortcut, "useSaveDialogForShortcut");
  p.useStandardOpenDialogForShortcut =
      stream.GetValue(defaults.useStandardOpenDialogForShortcut, "useStandardOpenDialogForShortcut");
}

// Mirrors the reader key for key. The digits in "ToolWindowTransp3" and "UndoRedoWithSnapshot2"
// are part of the keys: with another spelling, the values already saved would no longer be found.
void WriteGeneralPreferences(TTaggedOutputStream& stream)
{
  const TGeneralPreferences& p = GeneralPreferences();
  stream.SetValue(g_A3Pitch, "A3Pitch");
  stream.SetValue(AudioCorePreferences().IsAes17On(), "Aes17");
  Midi::s_midiNoteDisplay.WriteState(stream, "MidiNoteDisplay");
  stream.SetValue(g_behaviorAfterClosingTab, "AfterClosingTab");
  stream.SetValue(g_toolWindowTransparency, "ToolWindowTransp3");
  stream.SetValue(p.diagTabAlways, "DiagTabAlways");
  stream.SetValue(p.playAlarmAfterLongTask, "PlayAlarmAfterLongTask");
  stream.SetValue(p.alarmForBlockingTasksOnly, "AlarmForBlockingTasksOnly");
  stream.SetValue(p.alarmTimeAsSeconds, "AlarmTimeAsSeconds");
  // File names are stored as plain strings, and the reader builds the TFileName again.
  stream.SetValue(p.alarmSoundFile.qString(), "AlarmSoundFile");
  stream.SetValue(p.undoRedoWithSnapshot, "UndoRedoWithSnapshot2");
  stream.SetValue(p.csvDelimiter, "CsvDelimiter");
  stream.SetValue(g_useAltFileBrowser, "useAltFileBrowser");
  stream.SetValue(g_altFileBrowser.qString(), "altFileBrowser");
  stream.SetValue(g_altFileBrowserCmdLine, "altFileBrowserCmdLine");
  stream.SetValue(p.lastPath.qString(), "lastPath");
  stream.SetValue(WaveViewPreferences().horzZoomFactor, "horzZoomFactor");
  stream.SetValue(p.useSaveDialogForShortcut, "useSaveDialogForShortcut");
  stream.SetValue(p.useStandardOpenDialogForShortcut, "useStandardOpenDialogForShortcut");
}
