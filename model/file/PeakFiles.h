#pragma once
// Peak files of physical audio files: checking or building them, in
// memory for short files, on the one background build thread for long ones,
// which reports to the main thread only through main-thread messages; the
// notices go out as signals of TPeakFileSignaler.
#include "foundation/core/TFileName.h"
#include "model/file/AudioFileKinds.h"

#include <QDateTime>

#include <functional>

class QObject;
class TAudioFile;
class TPeakFileBuilder;

// The peak-file preferences of the audio-file preferences (the preferences
// layer sets them). Main thread.
struct TPeakFilePreferences
{
  bool centralFolder = false; // peak files in the memento folder, not next to the audio
  // Written and rendered files build their peaks while they are written,
  // so that opening them needs no scan of their samples.
  bool buildWhileWriting = true;
};
TPeakFilePreferences& PeakFilePreferences();

// 1 when the peaks of the kind are ready (or the file is too short to need
// any), 0 when a background build is queued or running, -1 when the file has
// no peaks. Main thread.
int OpenAudioFilePeaks(TAudioFile& file, EPeakFileKind kind, bool async, const TFileName* peakName,
                       QObject* document, bool temporary, bool rebuild, const TFileName* oldPeakName);

// Reads every frame of the file in order into the builder; false when the
// progress callback stopped it. Throws when the samples cannot be read.
bool ReadAudioFileForPeaks(TAudioFile& file, TPeakFileBuilder& builder,
                           const std::function<bool(double)>& progress);

// Empties both slots of a file (at its closing or destruction).
void ReleasePeakSlots(TAudioFile& file, bool deletePeakFiles);
// Puts the audio file's new modification time into both of its peak files.
void RestampPeakFilesOf(const TFileName& audioFileName, const QDateTime& time);

// Whether no background build is queued or running.
bool IsPeakBuildQueueIdle();
// At the end of the program: stops the build thread.
void ShutdownPeakFileSystem();
// Registers the shutdown of the peak-file system with the end procedures of
// the global objects; called by the program's wiring, once.
void RegisterPeakFileSystem();
