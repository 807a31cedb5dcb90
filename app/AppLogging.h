#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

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
// Start-up and shutdown steps of the shell.
const QLoggingCategory& LogShellStartup();
const QLoggingCategory& LogShellQuitting();

// The diagnostics switches, read at start from the start-up switches store.
// Each is read only when user diagnostics logging is on, otherwise false.
struct TDiagnosticsSwitches
{
  bool userLoggingEnabled = false; // "diagUserLoggingEnabled"
  bool whenStarting = false;
  bool whenQuitting = false;
  bool extreme = false;
  bool assistant = false;
  bool ftp = false;
  bool shortcuts = false;
  QByteArray loggingRules; // UTF-8
  QString code1, code2;
  bool audioStreaming = false;
  bool qbx = false;
  bool pluginScanning = false;
  bool midi = false;
  bool cd = false;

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
