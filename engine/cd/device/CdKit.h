#pragma once
// The process-wide state of the disc kit: started once, the first time a
// CD feature needs it, and shut down when the program ends. It holds the
// access word that every kit call takes first, the user-interface callbacks
// handed to the kit at start (they report to the current progress
// receiver), the kit callback table through which recorder entries are
// served, and the conversion of texts to and from the kit's wide text.
#include "engine/cd/device/CdRecords.h"
#include "foundation/core/TResult.h"

#include <QString>

#include <vector>

class ICdProgressReceiver;
class TDiscLayout;
class TFileName;
class TImportTrackTask;
class TWriteCdTask;

// The functions that serve a recorder entry, in the kit's order. The
// writing and reading entries are set by the parts that write and read
// discs; until then they are empty.
struct TCdKitCallbacks
{
  void (*empty)() = nullptr;
  int (*scanCdDevices)(TCdrEntry* table, int capacity, int flags) = nullptr;
  int (*getDriveInfo)(const TCdrEntry& entry, TCdrInfo& info) = nullptr;
  int (*writeAudioDisc)(const TDiscLayout& layout, TWriteCdTask& context) = nullptr;
  int (*readCdTracks)(TImportTrackTask& task) = nullptr;
  int (*answers[3])(const TCdrEntry* entry, int test, int first, int second) = {};
};

// The kit's configuration folder of the program's tree: "Devo/Cfg" in the
// system-library folder.
QString DefaultCdKitConfigFolder();

// Starts the kit once; true when it is (or already was) started. On
// failure the error's text is the kit's report (may be empty: nothing to
// show). A working folder that cannot be made, and image drives of the
// configuration whose cue sheets are missing, are warnings; the kit still
// starts. Main thread.
TStatus InitCdKit(const QString& configFolder = DefaultCdKitConfigFolder());
// Closes the open recorders and shuts the kit down; nothing unless started.
// Main thread.
void ExitCdKit();
bool IsCdKitStarted();
// 61, or 32825 with the CD diagnostics switch; 0 before the start.
uint16_t CdKitAccessWord();

void InstallCdKitCallbacks();
const TCdKitCallbacks& CdKitCallbacks();
// The writer of audio discs above this layer serves the writing entry.
void SetCdKitWriteAudioDisc(int (*writer)(const TDiscLayout& layout, TWriteCdTask& context));

// The receiver of the kit's status and progress reports: set by the job
// that runs kit work under a progress display before its thread starts,
// cleared after the thread ended. Not owned.
void SetCdProgressReceiver(ICdProgressReceiver* receiver);
ICdProgressReceiver* CdProgressReceiver();

// The kit's language code of the program's locale (0 with diagnostics).
int CdKitLanguageCode(const QString& localeName);

// The name of a status-information kind ("???" for an unknown kind).
QString CdKitStatusKindName(int kind);
// The bar a progress report of this kind drives on a receiver that shows
// barCount bars; -1: the report is dropped.
int CdKitProgressBar(int kind, int barCount);

// Wide text: UCS-4 code points with a terminating 0.
using TKitWideText = std::vector<uint32_t>;
TKitWideText MakeKitWideText(const QString& text);
TKitWideText MakeKitWideText(const TFileName& name);
inline const uint32_t* KitWideTextData(const TKitWideText& text)
{
  return text.data();
}
TKitWideText CopyKitWideText(const uint32_t* text);
QString KitWideTextToString(const uint32_t* text);

// A line of the CD diagnostics trace (only with the switch on).
void CdTrace(const QString& line);
bool IsCdDiagnosticsOn();
