#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include "foundation/core/Logging.h"

class QSettings;

// The application's logging categories. Each is created on first use and
// kept until the process ends; callers test isInfoEnabled() before they
// build a line.
const QLoggingCategory& LogAudioStreaming();
const QLoggingCategory& LogQbx();
const QLoggingCategory& LogPluginScanning();
const QLoggingCategory& LogPluginUi();
const QLoggingCategory& LogMidi();
const QLoggingCategory& LogCd();
const QLoggingCategory& LogAudioFileFormat();
const QLoggingCategory& LogExchange();
const QLoggingCategory& LogKeduSharing();
const QLoggingCategory& LogAudioQueue();
const QLoggingCategory& LogRecording();
// "Log.WatchFolders": what the file browser notices of the folders it shows.
const QLoggingCategory& LogWatchFolders();
// The application's diagnostics switches, read at start from the start-up
// switches store beside the core library's (g_diagUserLoggingEnabled and the
// others); each is read only when user diagnostics logging is on, otherwise
// false. A switch that is on opens its category down to debug.
struct TDiagnosticsSwitches
{
  bool audioStreaming = false; // "diagAudioStreaming"
  bool qbx = false;            // "diagQbx"
  bool pluginScanning = false; // "diagPluginScanning"
  bool midi = false;           // "diagMidi"
  bool cd = false;             // "diagCd"
  bool watchFolder = false;    // "diagWatchFolder"
  // "diagLogToFile": the messages go into the message log file from the
  // next start on; read whether user logging is on or not.
  bool logToFile = false;

  // Reads these and the core library's switches.
  void Read(const QSettings& store);
  void Write(QSettings& store) const;
};

TDiagnosticsSwitches& DiagnosticsSwitches();

// The built-in rule; the user's rules come after it and so win.
extern const char kBuiltInLoggingRule[];

// Splits a rules text at line breaks and semicolons and keeps the
// well-formed rules ("category=true" / "category=false"); the rest is dropped.
QStringList ParseLoggingRules(const QString& text);

// Installs the built-in rule, the user's rules (when user logging is on) and
// the switches' categories; answers the rules installed.
QString ApplyLoggingRules();
// Writes the switches into the start-up switches store, then the banner to the log.
void SaveDiagnosticsSwitches();
// The diagnostics banner: name and version, every switch, the rules text.
QStringList DiagnosticsBanner();
void ReadDiagnosticsSwitchesFromStartupStore();
// The names of every logging category that exists, sorted, for the hint
// menu of the logging rules.
QStringList GetAllLoggingCategoryNames();
