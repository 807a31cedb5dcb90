#pragma once

#include "engine/plugins/scan/TPluginScanContext.h"

#include <QString>

class TPluginRef;

// Whether a path lies in a legacy plug-in folder ("System/Plugins/Legacy" or
// "System/32/Plugins/Legacy", with either separator; case counts).
bool IsLegacyPluginPath(const QString& path);

// Whether a title is on the fixed list of files that are never used.
bool IsHardwiredRejected(const QString& title);

// Whether an ignore-list entry names the title: "*word" any title that
// contains the word (case counts), any other entry the whole title in any
// case.
bool IgnoreEntryMatches(const QString& entry, const QString& title);

// Registers a scanned plug-in with the engine, whose registry applies the
// vendor and category rules; a file without a vendor in a legacy folder is
// the maker's. The entry is new only when the cache existed before this scan.
void RegisterScannedPlugin(TPluginScanContext& context, const TPluginRef& ref, const QString& file,
                           const QString& vendor, const QString& category, const QString& specialGroup,
                           bool fromShell, bool isNew);

// The loop of the scan over the context's files, and the examination of one
// file: on the scan's worker thread (or the calling thread when settings
// cannot be written).
void EvaluatePluginFiles(TPluginScanContext& context);

class TPluginScanner
{
public:
  // May throw; the loop catches.
  static void Check1QbxPlugin(TPluginScanContext& context, const TFileName& file, TDllInFolder& entry);
};
