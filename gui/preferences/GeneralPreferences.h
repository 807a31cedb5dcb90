#pragma once

#include "foundation/core/TFileName.h"

class TTaggedInputStream;
class TTaggedOutputStream;

// The general preferences of this program: plain process-wide values that
// their users read directly and the global preferences dialog assigns. The
// settings group "GeneralPref" reads them when the general settings file is
// loaded and writes them when it is saved, together with values other
// folders own and read where they act: the reference pitch (g_A3Pitch of
// the frequency controls), the MIDI note display (Midi::s_midiNoteDisplay),
// the zoom key interval (the audio-file view's preferences) and the
// framework's tab, transparency and external-browser values. Main thread.
struct TGeneralPreferences
{
  bool diagTabAlways = false;             // "DiagTabAlways": the Diagnostics page without the Alt key
  bool playAlarmAfterLongTask = false;    // "PlayAlarmAfterLongTask"
  bool alarmForBlockingTasksOnly = false; // "AlarmForBlockingTasksOnly"
  int alarmTimeAsSeconds = 600;           // "AlarmTimeAsSeconds"
  TFileName alarmSoundFile;               // "AlarmSoundFile"
  bool undoRedoWithSnapshot = false;      // "UndoRedoWithSnapshot2": undo also restores zoom and scroll
  int csvDelimiter = ';';                 // "CsvDelimiter": a character code
  TFileName lastPath;                     // "lastPath": where the browser-program chooser starts
  bool useSaveDialogForShortcut = false;  // "useSaveDialogForShortcut"
  bool useStandardOpenDialogForShortcut = false; // "useStandardOpenDialogForShortcut"
};

TGeneralPreferences& GeneralPreferences();

// Plug-in windows made while this is on are frameless tool windows that
// draw their own title bar; never stored, on from the first read.
extern bool g_useEnhancedPluginTitleBar;

// The group's two operations, keys in their fixed order.
void ReadGeneralPreferences(TTaggedInputStream& stream);
void WriteGeneralPreferences(TTaggedOutputStream& stream);

// The name of the settings group.
inline constexpr const char kGeneralPreferencesGroup[] = "GeneralPref";
