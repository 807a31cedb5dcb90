#pragma once

#include "engine/plugins/scan/PluginScanHooks.h"
#include "engine/plugins/scan/TPluginScanContext.h"
#include "foundation/core/TFileName.h"

#include <QString>
#include <QStringList>

#include <vector>

class TAudioEngine;

// One plug-in folder of the scan and the files it is searched for.
struct TPluginFolder
{
  TFileName folder;
  QString mask; // "*.qbx" or "*.qbx3"
};

// What a scan is asked to do. DefaultPluginScanRequest fills it from the
// running program: the settings root, the factory data, the program's own
// plug-in folder ("Frameworks/plugins"), the shared folders and the checker
// program beside the program.
struct TPluginScanRequest
{
  TFileName settingsRoot;  // "Cache/" and "Preferences/" lie below it
  TFileName factoryFolder; // "Plugins/Plugins to ignore.txt" lies below it
  TFileName ownFolder;
  bool useSharedQbxFolder = true;
  std::vector<TPluginFolder> sharedFolders;
  QStringList extraFolders;                          // used when they exist
  QString ignoredFolders = QStringLiteral("Ignore"); // parts split at ";", "," or "|"
  bool clearNewMarks = false;
  bool canWriteSettings = true;
  bool outOfProcess = true; // the hidden key "PlugScan" non-zero turns it off
  int watchdogMs = 30000;   // a plug-in silent this long is asked about
  TFileName checkerProgram;
  TAudioEngine* engine = nullptr;
  bool startEngine = true; // the scan starts the engine before it registers
};

// What the scan did, for its log and the tests.
struct TPluginScanResult
{
  int examined = 0;   // files begun by the loop
  int registered = 0; // plug-ins entered into the registry from files
  bool cacheWritten = false;
  bool crashMarkerFound = false;
  int checkerStarts = 0; // checker programs started
  std::vector<TPluginRejection> rejections;
  QStringList duplicates; // paths left out because found twice
};

TPluginScanRequest DefaultPluginScanRequest();

// The standard shared folders: the user's and the machine's library
// "Audio/Plug-Ins/QBX3" and "Audio/Plug-Ins/QBX", then the usual Linux
// places of plug-ins ("~/.qbx3", "~/.qbx", "/usr/lib/…", "/usr/local/lib/…").
void AddStandardPluginFolders(std::vector<TPluginFolder>& folders);

// "Preferences/Plugins to ignore.txt" under the settings root; with the
// fallback and no such file, "Plugins/Plugins to ignore.txt" of the factory
// data.
TFileName GetPluginIgnoreListFile(const TPluginScanRequest& request, bool fallback);

// The ignore list the scan applies (the user's, else the factory's): one
// entry a line, trimmed, without empty lines; none when it does not read.
QStringList ReadPluginIgnoreList(const TPluginScanRequest& request);
// Writes the user's list, one entry a line; a failure is only logged, as
// the scan goes on without it.
void WritePluginIgnoreList(const TPluginScanRequest& request, const QStringList& lines);

// The start-up plug-in scan: finds the plug-in files, registers what the
// cache knows, examines new and changed files through the checker, writes
// the cache back and registers the built-in processors. Main thread; no
// plug-in fault reaches the caller.
TPluginScanResult InitPlugIns(const TPluginScanRequest& request);

// One watchdog run (main thread): asks about a plug-in that has not moved
// for the watchdog's time, fills the progress; false once the loop ended.
bool PluginScanWatchdog(TPluginScanContext& context, TPluginScanProgress* progress);

// The extra folder for plug-ins that the environment variable
// SONMIRA_EXTRA_QBX_FOLDER names (used by the program's start beside the
// user's extra folders).
QString EnvironmentExtraPluginFolder();
