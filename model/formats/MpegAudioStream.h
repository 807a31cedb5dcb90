#pragma once
// What the formats ask of the MPEG codecs, which live above them: the audio
// stream parser that the MPEG-1 Layer 2 format reads its properties with,
// and the MP3 decoder that opens Layer-3 data inside Wave files. Hooks that
// the program installs at start.
#include "foundation/base/THook.h"
#include "model/file/FioApi.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <functional>

class TAudioFile;
class TFileName;
class TSamplePattern;

// Bytes of a file or of memory. read answers true when exactly length bytes
// were read at the position.
struct TMpegByteSource
{
  std::function<bool(int64_t position, void* buffer, int32_t length)> read;
  int64_t size = 0;
};

// What the parser reports beside the stream description.
struct TMpegStreamFacts
{
  QList<QByteArray> tags;       // ID3v2 tags in front of the audio, then an ID3v1 tag at the end
  uint32_t bitRate = 0;         // bit/s
  uint8_t flagByte = 0;         // the decoder library's, 0 when it was not asked
  int64_t firstFrameOffset = 0; // file position of the first frame header
};

// The size of the ID3v2 tag whose header starts the bytes (header and footer
// included), 0 when they do not start with a well-formed header.
int64_t Id3v2TagSize(const uint8_t* bytes, int64_t length);

class IMpegAudioStreamHook
{
public:
  virtual ~IMpegAudioStreamHook() = default;
  // Finds the first MPEG audio frame from start on, over count bytes (the
  // whole source when 0 or less), and describes the stream on scratch:
  // channels, rate, type 7 or 8 and the examined byte count as its frame
  // count. everyLayer asks the decoder library for every layer, not only
  // Layer III. Throws a TException when no usable frame is found; the
  // neutral answer, without a parser, always does.
  virtual void ParseMpegAudioStream(TAudioFile& scratch, const TMpegByteSource& source, bool everyLayer,
                                    int64_t start, int64_t count, TMpegStreamFacts& facts);
};
extern THook<IMpegAudioStreamHook> g_mpegAudioStreamHook;

class IMp3DecodingHook
{
public:
  virtual ~IMp3DecodingHook() = default;
  // Decodes the Layer-3 data of the file (the container's range of it) into
  // a cached copy and answers it opened; null when it cannot be decoded,
  // which the neutral answer, without a decoder, always says.
  virtual TAudioFile* DecodeMp3ToCachedFile(const TFileName& name, const TSamplePattern& pattern,
                                            const TFIO_ContainerInfo& container);
};
extern THook<IMp3DecodingHook> g_mp3DecodingHook;
