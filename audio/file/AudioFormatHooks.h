#pragma once
// What the physical audio file needs of the format layer above it: the
// format registry and the built-in header readers and writers. The format
// layer's answer is installed at start-up (InstallAudioFormats); until then
// the file treats the formats as unknown.
#include "audio/file/FioApi.h"
#include "base/THook.h"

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

// The format layer's answer. Neutral: every format is unknown, nothing is
// found, read or written. Asked by every thread that opens or writes files;
// installed once at start-up.
class IAudioFormatHook
{
public:
  virtual ~IAudioFormatHook() = default;
  virtual const FIO_TFormatInfo* FindFormat(int id) const { return nullptr; }
  // The formats that can read files, in registry order.
  virtual std::vector<const FIO_TFormatInfo*> ReadableFormats() const { return {}; }
  virtual bool ProbesByName(const FIO_TFormatInfo* format) const { return false; }
  virtual bool CanAccessInPlace(const FIO_TFormatInfo* format, int bits) const { return false; }

  // The readers of the built-in types read the header into the file and
  // answer true, or throw with the user's text; false when there is no
  // reader for the type.
  // RIFF/WAVE.
  virtual bool ReadWave(TAudioFile& file, const TFileName& name, bool requirePcm, void** waveFormat, bool quiet,
                        bool chunksOnly, int64_t* id3Position)
  {
    return false;
  }
  virtual bool IsDirectlyReadable(const void* waveFormat, int* bits) const { return false; }
  // Sun/NeXT AU.
  virtual bool ReadAu(TAudioFile& file, const TFileName& name, bool checkSize) { return false; }
  // AIFF/AIFC.
  virtual bool ReadAiff(TAudioFile& file, const TFileName& name) { return false; }

  // Writes the header of a new file of a built-in type (3 Wave, 4 AIFF,
  // 5 AU) and reads it back into the file; throws; false without a writer.
  virtual bool CreateHeader(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                            const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks, int64_t& frames)
  {
    return false;
  }
  // Completes the header once the audio is written; false or thrown on failure.
  virtual bool FinishHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                            const QByteArray& trailingMetadata)
  {
    return false;
  }
};

extern THook<IAudioFormatHook> g_audioFormatHook;
