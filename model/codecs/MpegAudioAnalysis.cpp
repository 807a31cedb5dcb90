/*
 * Finds the first MPEG audio frame in a byte range and describes its stream. The search steps over
 * leading ID3v2 tags, then the four header bytes are decoded, and the decoder library may overrule
 * the result before the format record and the scratch file's settings are made from it. Bytes come
 * through a read callback, so the variant for an open file only wraps that file and hands over.
 * Failed reads throw during the search, but not while the library is consulted or the trailing tag
 * is looked for.
 */
#include "model/codecs/MpegAudioAnalysis.h"

#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "framework/shell/AppLogging.h"
#include "model/codecs/Mp3DecoderLibrary.h"
#include "model/file/TAudioFile.h"

#include <QLoggingCategory>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kSearchBlock = 4096;
constexpr int32_t kLibraryProbeBytes = 16384;
constexpr int32_t kFloat32LE = 0x40111;

// Bit rates in kbit/s by index 0..14 (ISO/IEC 11172-3 and 13818-3).
constexpr int kMpeg1Rates[3][15] = {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
// The first row is for Layer I, the second is shared by Layers II and III. Index 0 gives rate 0,
// which means the header itself names no rate.
constexpr int kLowRates[2][15] = {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                  {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};

struct THeader
{
  int layer = 0;   // 1, 2, 3, or 0 for the reserved value
  int bitRate = 0; // bit/s
  int sampleRate = 0;
  bool mono = false;
  int emphasis = 0;
  int frameLength = 0;
};

// Looks at three bytes only: eleven set sync bits, then no bit rate index 15 and no frequency
// index 3. Refusing these two values keeps the table lookups of DecodeHeader in bounds.
bool IsFrameHeader(const uint8_t* p)
{
  return p[0] == 0xFF && (p[1] & 0xE0) == 0xE0 && (p[2] >> 4) != 15 && ((p[2] >> 2) & 3) != 3;
}

// Needs four bytes that passed IsFrameHeader. For example FF FB 90 00 is MPEG-1 with layer bits 1,
// so Layer 3; rate index 9 gives 128 kbit/s, frequency index 0 gives 44100 Hz, and the frame
// length is 128 * 2880 / 882 = 417, rounded down.
THeader DecodeHeader(const uint8_t* p)
{
  THeader header;
  const bool mpeg1 = (p[1] & 0x08) != 0;
  const bool mpeg25 = !mpeg1 && (p[1] & 0x10) == 0;
  const int layerBits = (p[1] >> 1) & 3;
  header.layer = layerBits == 0 ? 0 : 4 - layerBits;
  const int rateIndex = p[2] >> 4;
  const int frequencyIndex = (p[2] >> 2) & 3;
  if (header.layer != 0) {
    const int kbps =
        mpeg1 ? kMpeg1Rates[header.layer - 1][rateIndex] : kLowRates[header.layer == 1 ? 0 : 1][rateIndex];
    header.bitRate = kbps * 1000;
  }
  static const int kMpeg1Frequencies[3] = {44100, 48000, 32000};
  static const int kLowFrequencies[3] = {22050, 24000, 16000};
  // MPEG-2.5 runs at half the MPEG-2 frequencies, so 22050 becomes 11025.
  header.sampleRate =
      mpeg1 ? kMpeg1Frequencies[frequencyIndex] : kLowFrequencies[frequencyIndex] >> (mpeg25 ? 1 : 0);
  header.mono = (p[3] >> 6) == 3;
  header.emphasis = p[3] & 3;
  // Without a layer or a rate the length stays 0. The divisors are the sample rates divided by 50,
  // such as 44100 / 50 = 882.
  if (header.layer != 0 && rateIndex != 0) {
    static const int kMpeg1Divisors[3] = {882, 960, 640};
    static const int kLowDivisors[3] = {441, 480, 320};
    const int divisor = mpeg1 ? kMpeg1Divisors[frequencyIndex] : kLowDivisors[frequencyIndex];
    // Layer 3 of MPEG-2 has half the samples per frame, hence 1440. MPEG-2.5 keeps 2880 because
    // its divisor is still that of the doubled frequency: 64 kbit/s at 11025 Hz gives 64 * 2880 /
    // 441 = 417.
    const int multiplier = header.layer == 1 ? 960 : header.layer == 3 && !mpeg1 && !mpeg25 ? 1440 : 2880;
    header.frameLength = header.bitRate / 1000 * multiplier / divisor;
  }
  return header;
}

// The record comes from calloc and must be released with std::free; null means no memory. Bytes
// that are not written below, such as 14, 15 and 32 to 39, stay zero.
void* LayerTwoRecord(const THeader& header)
{
  auto* record = static_cast<uchar*>(std::calloc(1, 40));
  if (!record)
    return nullptr;
  qToLittleEndian<quint16>(0x0050, record);
  qToLittleEndian<quint16>(header.mono ? 1 : 2, record + 2);
  qToLittleEndian<quint32>(quint32(header.sampleRate), record + 4);
  qToLittleEndian<quint32>(quint32(header.bitRate / 8), record + 8);
  qToLittleEndian<quint16>(quint16(header.frameLength), record + 12);
  // The number of bytes after this field: 40 - 18 = 22. The Layer 3 record has 30 - 18 = 12 in the
  // same place.
  qToLittleEndian<quint16>(22, record + 16);
  qToLittleEndian<quint16>(header.layer == 1 ? 1 : 2, record + 18);
  qToLittleEndian<quint32>(quint32(header.bitRate), record + 20);
  qToLittleEndian<quint16>(header.mono ? 8 : 3, record + 24);
  qToLittleEndian<quint16>(header.mono ? 0 : 15, record + 26);
  qToLittleEndian<quint16>(quint16(header.emphasis), record + 28);
  qToLittleEndian<quint16>(0x18, record + 30);
  return record;
}

void* LayerThreeRecord(const THeader& header)
{
  auto* record = static_cast<uchar*>(std::calloc(1, 30));
  if (!record)
    return nullptr;
  qToLittleEndian<quint16>(0x0055, record);
  qToLittleEndian<quint16>(header.mono ? 1 : 2, record + 2);
  qToLittleEndian<quint32>(quint32(header.sampleRate), record + 4);
  qToLittleEndian<quint32>(quint32(header.bitRate / 8), record + 8);
  qToLittleEndian<quint16>(1, record + 12);
  qToLittleEndian<quint16>(12, record + 16);
  qToLittleEndian<quint16>(1, record + 18);
  qToLittleEndian<quint32>(2, record + 20);
  qToLittleEndian<quint16>(quint16(header.frameLength), record + 24);
  qToLittleEndian<quint16>(1, record + 26);
  return record;
}

void ReadOrThrow(const TMpegByteSource& source, int64_t position, void* buffer, int32_t length)
{
  if (!source.read(position, buffer, length))
    throw TException(); // the opener reports the file as unreadable
}

// Asks the decoder library for the stream's true parameters.
void ConsultLibrary(const TMpegByteSource& source, int64_t at, THeader& header, int32_t* bitRate,
                    uint8_t* flagByte)
{
  // Each early return leaves the values decoded from the header as they are.
  if (!LoadMp3DecoderLibrary())
    return;
  const TMp3DecoderEntries& vada = Mp3Decoder();
  void* decoder = vada.create();
  if (!decoder)
    return;
  const int32_t count = int32_t(std::min<int64_t>(kLibraryProbeBytes, source.size - at));
  std::vector<uint8_t> bytes(size_t(std::max(count, 0)));
  if (count <= 0 || !source.read(at, bytes.data(), count) || !vada.initInfo(decoder, bytes.data(), count))
    return; // the library keeps instances whose initialisation failed
  int32_t channels = 0, rate = 0, rateInBits = 0;
  uint8_t flags = 0;
  vada.getInfo(decoder, &channels, &rate, &rateInBits, &flags);
  // From here the library's values replace the decoded ones; layer, emphasis and frame length
  // still come from the header bytes.
  header.bitRate = rateInBits;
  if (bitRate)
    *bitRate = rateInBits;
  header.mono = channels == 1;
  header.sampleRate = rate;
  if (flagByte)
    *flagByte = flags;
  vada.end(decoder);
}

} // namespace

// True means that scratch was filled in. The outputs reset below are defined even on false, but
// firstFrame and bitRate are written only after a header was found, so callers should preset them.
bool AnalyzeMpegAudio(TAudioFile& scratch, const TMpegByteSource& source, bool everyLayer, int64_t offset,
                      int64_t count, const TMpegAudioAnalysis& out)
{
  if (out.flag)
    *out.flag = false;
  if (out.flagByte)
    *out.flagByte = 0;
  if (out.tags)
    out.tags->clear();
  if (out.waveFormat)
    *out.waveFormat = nullptr;
  offset = std::clamp<int64_t>(offset, 0, std::max<int64_t>(source.size, 0));
  // Never past the end of the file, whatever a container claims.
  const int64_t available = source.size - offset;
  // A count of zero or less means up to the end. With size 1000, offset 200 and count 5000, 800
  // bytes are searched.
  count = count <= 0 ? available : std::min(count, available);
  if (count < 4)
    return false;

  std::vector<uint8_t> block(kSearchBlock);
  int64_t at = offset;
  int64_t remaining = count;
  int64_t headerAt = -1;
  while (remaining > 0 && headerAt < 0) {
    const int32_t got = int32_t(std::min<int64_t>(remaining, kSearchBlock));
    ReadOrThrow(source, at, block.data(), got);
    // The tag test is repeated at each new position, so several tags in a row are stepped over one
    // by one.
    const int64_t tagSize = got >= 13 ? Id3v2TagSize(block.data(), got) : 0;
    if (tagSize > 0 && tagSize <= remaining) {
      if (out.tags) {
        QByteArray tag(int(tagSize), '\0');
        ReadOrThrow(source, at, tag.data(), int32_t(tagSize));
        out.tags->append(tag);
      }
      at += tagSize;
      remaining -= tagSize;
      continue;
    }
    // A tag that claims more than the remaining bytes is not skipped; its bytes are searched for a
    // frame like any others.
    if (tagSize > 0 && LogAudioFileFormat().isInfoEnabled())
      qCInfo(LogAudioFileFormat) << "ID3v2 tag larger than the data at" << at;
    for (int32_t i = 0; i + 3 <= got; ++i)
      if (IsFrameHeader(block.data() + i)) {
        headerAt = at + i;
        break;
      }
    at += got;
    remaining -= got;
  }
  // The search needs only three bytes, so the fourth may lie past the end of the data.
  if (headerAt < 0 || headerAt + 4 > source.size)
    return false;

  if (out.firstFrame)
    *out.firstFrame = headerAt;
  uint8_t bytes[4];
  // Read afresh because the fourth byte may lie outside the block: a header at index 4093 of 4096
  // ends in the next one.
  ReadOrThrow(source, headerAt, bytes, 4);
  THeader header = DecodeHeader(bytes);
  if (out.bitRate)
    *out.bitRate = header.bitRate;
  if (header.layer == 3 || everyLayer)
    ConsultLibrary(source, headerAt, header, out.bitRate, out.flagByte);

  bool described = false;
  // A header without a rate gets this far only if the library supplied one.
  if (header.bitRate > 0 && header.sampleRate > 0) {
    const bool layerTwo = header.layer == 1 || header.layer == 2;
    void* record = layerTwo ? LayerTwoRecord(header) : LayerThreeRecord(header);
    // 8 is the type code of the MP3 format, kMp3TypeCode.
    const int type = layerTwo ? 7 : 8;
    scratch.SetDataOffset(0);
    scratch.SetLength(count);
    scratch.ChannelSet().SetChannelCount(header.mono ? 1 : 2, -1);
    scratch.SetSampleRate(header.sampleRate);
    scratch.SetFormatCode(kFloat32LE);
    scratch.GetFileType().type = type;
    scratch.GetFileType().formatId = type;
    // Ownership of the record passes to the caller who asked for it; otherwise it is freed here.
    if (out.waveFormat)
      *out.waveFormat = record;
    else
      std::free(record);
    described = true;
  }

  // Looks at the end of the whole source, not of the range. The tag is appended last, so the list
  // keeps file order; RewriteMp3Tags relies on this when it stops at the first "TAG".
  if (source.size > 128 && out.tags) {
    QByteArray tail(128, '\0');
    if (source.read(source.size - 128, tail.data(), 128) && tail.startsWith("TAG"))
      out.tags->append(tail);
  }
  return described;
}

bool AnalyzeMpegAudio(TAudioFile& scratch, TFile& file, bool everyLayer, int64_t offset, int64_t count,
                      const TMpegAudioAnalysis& out)
{
  TMpegByteSource source;
  source.size = file.GetSize();
  // The callback holds the file by reference, which is enough because the source does not outlive
  // this call. A short read counts as a failure.
  source.read = [&file](int64_t position, void* buffer, int32_t length) {
    return file.ReadAt(position, buffer, length) == length;
  };
  return AnalyzeMpegAudio(scratch, source, everyLayer, offset, count, out);
}
