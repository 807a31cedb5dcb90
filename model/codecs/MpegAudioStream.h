#pragma once
// The MPEG audio stream parser as the MPEG-1 Layer 2 format reads its
// properties with it: the bytes it reads and what it reports.

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <functional>

class TAudioFile;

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

// Finds the first MPEG audio frame from start on, over count bytes (the
// whole source when 0 or less), and describes the stream on scratch:
// channels, rate, type 7 or 8 and the examined byte count as its frame
// count. everyLayer asks the decoder library for every layer, not only
// Layer III. Throws a silent TException when no usable frame is found.
void ParseMpegAudioStream(TAudioFile& scratch, const TMpegByteSource& source, bool everyLayer, int64_t start,
                          int64_t count, TMpegStreamFacts& facts);
