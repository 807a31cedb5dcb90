#pragma once
// What the physical audio file needs of the format layer above it: the
// format registry and the built-in header readers and writers. The format
// layer installs its functions at start-up (InstallAudioFormats); until then
// every hook is null and the file treats the formats as unknown.
#include "audio/file/FioApi.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

class TAudioFile;
class TFile;
class TFileName;
class TMetaDataChunkList;
class TSamplePattern;

// What a new file is written as, taken from a format preset.
struct TAudioFileCreateRequest
{
  int type = 3;
  int formatId = 3;
  bool writeMetadata = false; // the preset's metadata option
  QByteArray encoderSettings;
  int padFactor = 1;
  bool noExtensible = false;
  const void* waveFormat = nullptr; // from a format's waveFormat, for encoded Wave data
  quint64 speakerMask = 0;          // the layout to store; 0: the standard one of the count
  QByteArray metadata;              // the preset's metadata blob, written with writeMetadata
};

struct TAudioFormatHooks
{
  const FIO_TFormatInfo* (*findFormat)(int id) = nullptr;
  // The formats that can read files, in registry order.
  std::vector<const FIO_TFormatInfo*> (*readableFormats)() = nullptr;
  bool (*probesByName)(const FIO_TFormatInfo* format) = nullptr;
  bool (*canAccessInPlace)(const FIO_TFormatInfo* format, int bits) = nullptr;

  // RIFF/WAVE: reads the header into the file; throws with the user's text.
  void (*readWave)(TAudioFile& file, const TFileName& name, bool requirePcm, void** waveFormat, bool quiet,
                   bool chunksOnly, int64_t* id3Position) = nullptr;
  bool (*isDirectlyReadable)(const void* waveFormat, int* bits) = nullptr;
  // Sun/NeXT AU.
  void (*readAu)(TAudioFile& file, const TFileName& name, bool checkSize) = nullptr;
  // AIFF/AIFC.
  void (*readAiff)(TAudioFile& file, const TFileName& name) = nullptr;

  // Writes the header of a new file of a built-in type (3 Wave, 4 AIFF,
  // 5 AU) and reads it back into the file; throws.
  void (*createHeader)(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                       const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                       int64_t& frames) = nullptr;
  // Completes the header once the audio is written; false or thrown on failure.
  bool (*finishHeader)(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                       const QByteArray& trailingMetadata) = nullptr;
};

const TAudioFormatHooks& AudioFormatHooks();
void SetAudioFormatHooks(const TAudioFormatHooks& hooks);
