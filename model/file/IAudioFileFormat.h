#pragma once
// One audio file format as the physical audio file sees it. Every format
// joins the registry through this interface: the built-in headerless types
// of this folder, the container formats of the format layer (RIFF/WAVE,
// AU, ...) and each record a format-registration callback fills. Opening,
// creating and completing a file ask the registry for the format of its
// type; no code outside a format knows its type numbers.
#include "model/file/FioApi.h"
#include "model/file/TFormatTraits.h"

#include <QByteArray>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class TAudioFile;
class TFile;
class TFileName;
class TFileTypeInfo;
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
  // The channel mask of the Wave file the audio came from, stored as it is
  // in place of speakerMask (0 and masks of other counts too).
  std::optional<quint32> storedChannelMask;
  QByteArray metadata; // the preset's metadata blob, written with writeMetadata
  // The final size is not known (a recording): a Wave file keeps room to
  // become RF64 should it grow past 4 GiB.
  bool lengthUnknown = false;
};

// The head of a file being identified.
struct TAudioFileHead
{
  const TFileName& name;
  TFile& file;                   // open for reading
  const uint8_t* bytes;          // zero-filled past what was read
  int32_t size;                  // bytes read
  QByteArray extension;          // 8-bit, as in the name
  const TSamplePattern* pattern; // the caller's pattern of headerless audio, or null
};

// What identification found: the type number and the format that answers
// for it. When a format answered, also the file as identification opened
// it and the head it read, so that the format's header reader can go on
// from there instead of opening and reading the file again.
struct TAudioFileIdentity
{
  int type = 0;
  class IAudioFileFormat* format = nullptr;
  std::shared_ptr<TFile> file; // open for reading
  std::vector<uint8_t> head;   // zero-filled past headSize
  int32_t headSize = 0;        // bytes read
  int64_t fileSize = -1;
};

class IAudioFileFormat
{
public:
  // Identification asks the formats in this order: headers first, then
  // names, then the registered formats' probes in registry order, and the
  // headerless fallback last. Files shorter than kMinHeadSize meet only the
  // fallback.
  enum ERank
  {
    kByHeader,
    kByExtension,
    kRegistered,
    kFallback,
  };
  static constexpr int32_t kMinHeadSize = 28;

  virtual ~IAudioFileFormat() = default;
  virtual ERank Rank() const = 0;
  // Whether files of the type number are this format's.
  virtual bool HandlesType(int type) const = 0;
  // The record of a registered format; null for the built-in ones.
  virtual const FIO_TFormatInfo* Record() const { return nullptr; }
  // What the format answers about files of the type it handles: names,
  // extensions, lossiness, channel rules, encodings, what it stores. The
  // encoder settings decide some answers of codecs. Neutral by default.
  virtual TFormatTraits Traits(int type, const QByteArray& encoderSettings) const { return {}; }

  // The type number of the file when its head is this format's, else 0.
  virtual int Identify(const TAudioFileHead& head) const = 0;
  // How many bytes of the head Identify looks at: identification may read
  // the head in parts, and reads all of it before asking a format that looks
  // further than what it holds.
  virtual int32_t IdentifyHeadBytes() const { return std::numeric_limits<int32_t>::max(); }
  // Reads the header of an identified file into the audio file (pattern,
  // data offset, frame count, type record). False when the format cannot
  // open it after all; throws with the user's text when the header is
  // broken. waveFormat receives a malloc'ed record of compressed data.
  virtual bool ReadHeader(TAudioFile& file, const TFileName& name, int type, void** waveFormat,
                          const TSamplePattern* pattern) = 0;
  // Whether the type record, of a kind this format knows, tells that the
  // file was recorded by the sequencer (and is edited as a copy).
  virtual bool NamesSequencerProject(const TFileTypeInfo& type) const { return false; }
  // Whether the opened file cannot be read in place and is decoded into a
  // cached copy instead.
  virtual bool NeedsDecoding(const TAudioFile& file) const { return false; }
  // Decodes the opened file, which needs decoding, into a cached copy and
  // answers the copy in its place. Throws with the user's text when no copy
  // is made.
  virtual TAudioFile* DecodeToCachedCopy(std::unique_ptr<TAudioFile> file, const TFileName& name)
  {
    return nullptr;
  }

  // Creates the disk file of a new file of the request's type with its
  // header and reads the header back into the audio file. frames: in, the
  // frames expected; out, what the format reports (see
  // TAudioFile::CreateForWriting). Throws.
  virtual void CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                          const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                          const QByteArray& headerBytes, int64_t& frames) = 0;
  // Whether a file of the format stores samples of the sample format code
  // exactly as memory holds them, so that the stored frames of a source in
  // that code can be copied byte for byte.
  virtual bool StoresAsInMemory(int32_t formatCode) const { return true; }
  // Turns samples of the format code, as memory holds them, into the bytes
  // a file of the format stores, in place. Runs on any thread.
  virtual void ToStoredSamples(void* bytes, int64_t samples, int32_t formatCode) const {}
  // Whether the header of a written file is completed by FinishHeader.
  virtual bool HasHeaderToFinish() const { return false; }
  // Completes the header once dataBytes of audio were written; false (or
  // thrown) on failure.
  virtual bool FinishHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                            const QByteArray& trailingMetadata)
  {
    return true;
  }
};
