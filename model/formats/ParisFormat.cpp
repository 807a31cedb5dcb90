/*
 * Reads, decodes and writes Paris audio by two routes that share one header builder, one header
 * parser and one frame count. The registered callbacks reach files through the host's function
 * table, which RegisterParisFormat must have stored first; they probe and describe a file, then
 * decode or encode it between an open and a close call, with the progress kept in a heap object
 * behind the handle. The other route works on TFile and TAudioFile: creating a file writes its
 * header and reads it back to fill in the audio file. Samples of 16 bits stay as they are, while
 * 24-bit ones are packed and unpacked in blocks.
 */
#include "model/formats/ParisFormat.h"

#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TResult.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/AudioFileFormatRegistry.h"
#include "model/file/RegisteredTypeTraits.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileProperties.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The host's functions, shared by the callbacks below. It is empty until RegisterParisFormat
// copies the caller's table into it.
FIO_THostInfo g_host{};

constexpr int kRunFrames = 10;
constexpr int kBlockBytes = 32;
// A multiple of both run sizes: 128 mono runs of 32 bytes or 64 stereo runs of 64 bytes. Whole
// runs therefore fill the buffer exactly, which the decoder's and the encoder's arithmetic relies
// on.
constexpr int kBufferSize = 4096;

QString UnknownParisText()
{
  return QCoreApplication::translate(
      "QFile", "$APP_NAME$ does not know this special Ensoniq Paris file format, or the file is corrupted.");
}

void BuildHeader(uint8_t* bytes, const TSamplePattern& pattern)
{
  // Only the first 24 bytes get values below; clearing first keeps the rest of the header at zero.
  std::memset(bytes, 0, kParisHeaderSize);
  const bool bigEndian = IsBigEndianCode(pattern.GetFormatCode());
  // Writes one header number in the byte order of the samples, which is also the order that the
  // magic announces, so ParseHeader reads it back correctly.
  const auto put = [&](int at, qint32 value) {
    if (bigEndian)
      qToBigEndian<qint32>(value, bytes + at);
    else
      qToLittleEndian<qint32>(value, bytes + at);
  };
  std::memcpy(bytes, bigEndian ? " paf" : "fap ", 4);
  put(4, 0);
  put(8, bigEndian ? 0 : 1);
  put(12, pattern.GetSampleRate());
  put(16, pattern.Format().GetBytesPerSample() == 2 ? 0 : 1);
  put(20, pattern.GetChannelCount());
}

// The header fields that the rest of the code needs, already in the machine's byte order. The
// values count only after ParseHeader has answered true, since it fills some of them before it
// checks.
struct TParisHeader
{
  bool bigEndianSamples = false;
  bool packed24 = false;
  int32_t rate = 0;
  int32_t channels = 0;
};

// The header's fields, or false for a header the format does not know.
bool ParseHeader(const uint8_t* bytes, TParisHeader& header)
{
  const bool bigEndian = std::memcmp(bytes, " paf", 4) == 0;
  const auto field = [&](int at) {
    return bigEndian ? qFromBigEndian<qint32>(bytes + at) : qFromLittleEndian<qint32>(bytes + at);
  };
  // The sample byte order is taken as stored: 0 in any byte order is 0.
  header.bigEndianSamples = qFromLittleEndian<quint32>(bytes + 8) == 0;
  header.rate = field(12);
  header.channels = field(20);
  // Only the low 16 bits of the field select the sample form: 0 is 16-bit and 1 is packed 24-bit.
  // Whatever stands in the upper half is ignored.
  const quint32 format = quint32(field(16)) & 0xFFFF;
  if (field(4) != 0 || header.channels < 1 || header.channels > 2 || header.rate < 1 || format > 1)
    return false;
  header.packed24 = format == 1;
  return true;
}

// Frames whose samples all lie inside the data: a last, partial run counts
// only the frames its last channel's block holds.
int64_t FrameCountOf(const TParisHeader& header, int64_t dataBytes)
{
  if (dataBytes <= 0)
    return 0;
  // The division drops an incomplete last frame: 4003 bytes of stereo data give 1000 frames.
  if (!header.packed24)
    return dataBytes / (2 * header.channels);
  const int64_t runBytes = int64_t(kBlockBytes) * header.channels;
  const int64_t rest = dataBytes % runBytes;
  const int64_t lastBlock = int64_t(kBlockBytes) * (header.channels - 1);
  // In a partial run the last channel's block is the shortest, so it limits the count. For 100
  // stereo bytes one run of 64 is whole and 36 remain; 32 belong to the first channel, the other 4
  // hold one sample, and the answer is 10 + 1 = 11 frames.
  const int64_t partial = rest > lastBlock ? std::min<int64_t>(kRunFrames, (rest - lastBlock) / 3) : 0;
  return dataBytes / runBytes * kRunFrames + partial;
}

void FillProperties(TFIO_FileProperties& properties, const TParisHeader& header, int64_t frames,
                    int64_t dataLength)
{
  properties.channels = header.channels;
  properties.sampleRate = header.rate;
  properties.dataOffset = kParisHeaderSize;
  properties.dataLength = dataLength;
  properties.frameCount = properties.estimatedFrames = frames;
  properties.bitsPerSample = header.packed24 ? 24 : 16;
  // Only 16-bit data is marked for access in place. Packed samples have to pass through the
  // decoder, which learns their byte order from the big-endian flag set here.
  properties.sampleFlags =
      (header.packed24 ? 0 : kFioSampleInPlace) | (header.bigEndianSamples ? kFioSampleBigEndian : 0);
}

int32_t ProbeParis(FIO_TSource, const uint8_t* head, int32_t count, const char*)
{
  // The count is tested first, so that the comparisons never read past a head shorter than four
  // bytes.
  return count >= 4 && (std::memcmp(head, " paf", 4) == 0 || std::memcmp(head, "fap ", 4) == 0) ? 1 : 0;
}

uint32_t ParisFlags(const TFIO_FileProperties* properties)
{
  // Without properties the answer equals the flags in the registered record; 16-bit files get one
  // more bit, 0x20.
  return properties && properties->bitsPerSample == 16 ? 0x4A3 : 0x483;
}

int32_t ReadParisProperties(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  uint8_t bytes[kParisHeaderSize];
  // Without a size function the size becomes -1, which fails the length test below before anything
  // is read.
  const int64_t size = g_host.getSize ? g_host.getSize(source) : -1;
  TParisHeader header;
  if (size < kParisHeaderSize || g_host.read(source, 0, bytes, int32_t(kParisHeaderSize)) != 0 ||
      !ParseHeader(bytes, header))
    return -1;
  const int64_t dataBytes = size - kParisHeaderSize;
  FillProperties(*properties, header, FrameCountOf(header, dataBytes), dataBytes);
  return 0;
}

// Decoding state between open and close. The position is a file offset that moves by whole runs,
// whereas delivered and total count frames; all decoded bytes pass through the buffer.
struct TParisDecoder
{
  FIO_TSource source = nullptr;
  bool bigEndian = false;
  int channels = 0;
  int64_t position = kParisHeaderSize;
  int64_t end = 0;
  int64_t delivered = 0;
  int64_t total = 0;
  uint8_t buffer[kBufferSize];
};

FIO_THandle OpenParisDecoder(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  // Only packed samples are decoded here, and the channel limit keeps the run size at 32 or 64
  // bytes.
  if (properties->channels < 1 || properties->channels > 2 || properties->bitsPerSample != 24)
    return nullptr;
  auto* state = new (std::nothrow) TParisDecoder;
  if (!state)
    return nullptr;
  state->source = source;
  state->bigEndian = (properties->sampleFlags & kFioSampleBigEndian) != 0;
  state->channels = properties->channels;
  const int64_t size = g_host.getSize ? g_host.getSize(source) : -1;
  // An unknown size puts the end right behind the header. DecodeParis then finds no bytes to read
  // and delivers silence for the announced frames.
  state->end = std::max<int64_t>(size, kParisHeaderSize);
  state->total = properties->frameCount;
  return state;
}

int32_t DecodeParis(FIO_THandle handle, void* buffer, int32_t frames, double* progress, int32_t)
{
  auto* state = static_cast<TParisDecoder*>(handle);
  const int channels = state->channels;
  const int runBytes = kBlockBytes * channels;
  const int framesPerCall = kBufferSize / runBytes * kRunFrames;
  // One call delivers what fits the buffer, at most 1280 mono or 640 stereo frames, so the caller
  // has to go on until it gets 0.
  const int64_t n = std::min<int64_t>({frames, state->total - state->delivered, framesPerCall});
  if (n <= 0)
    return 0;
  // Rounded up, because a run can only be unpacked from its whole blocks: 25 frames need three
  // runs.
  const int runs = int((n + kRunFrames - 1) / kRunFrames);
  const int want = runs * runBytes;
  // A last, partial run ends with silence where the file ends.
  const int available = int(std::min<int64_t>(want, state->end - state->position));
  std::memset(state->buffer, 0, size_t(want));
  if (available > 0 && g_host.read(state->source, state->position, state->buffer, available) != 0)
    return -1;
  auto* out = static_cast<uint8_t*>(buffer);
  for (int r = 0; r < runs; ++r) {
    for (int c = 0; c < channels; ++c) {
      uint8_t* block = state->buffer + r * runBytes + c * kBlockBytes;
      // The swap covers whole 32-bit words because big-endian files store the packed block that
      // way; a sample may straddle two words. Afterwards the ten samples lie in sequence as
      // little-endian triples, and the two zero bytes stay behind them.
      if (state->bigEndian)
        for (int w = 0; w < kBlockBytes; w += 4)
          qToLittleEndian<quint32>(qFromBigEndian<quint32>(block + w), block + w);
      const int count = int(std::min<int64_t>(kRunFrames, n - int64_t(r) * kRunFrames));
      // Blocks hold one channel each, while the output is interleaved. In stereo, frame 12 of the
      // second channel (r = 1, f = 2, c = 1) goes to byte 12 * 6 + 3 = 75.
      for (int f = 0; f < count; ++f)
        std::memcpy(out + (size_t(r) * kRunFrames + f) * 3 * channels + 3 * c, block + 3 * f, 3);
    }
  }
  state->delivered += n;
  // The position advances over whole runs even when n ends inside one, which fits the partial run
  // at the end of the audio.
  state->position += want;
  if (progress)
    *progress = state->total > 0 ? double(state->delivered) / double(state->total) : 1.0;
  return int32_t(n);
}

int32_t CloseParisDecoder(FIO_THandle handle)
{
  delete static_cast<TParisDecoder*>(handle);
  return 0;
}

// Encoding state between open and close. The position is the file offset where the buffer's first
// byte will go, and fill counts the bytes waiting there, so their sum is the end of the encoded
// data.
struct TParisEncoder
{
  void* writer = nullptr;
  int channels = 0;
  int64_t position = kParisHeaderSize;
  int fill = 0;
  uint8_t buffer[kBufferSize];
};

// Writes the waiting bytes and moves the position behind them. After a failed write both position
// and fill are unchanged, so the bytes are still waiting.
bool Flush(TParisEncoder& state)
{
  if (state.fill == 0)
    return true;
  if (g_host.write(state.writer, state.position, state.buffer, state.fill) != 0)
    return false;
  state.position += state.fill;
  state.fill = 0;
  return true;
}

FIO_THandle OpenParisEncoder(void*, TFIO_FileProperties* properties, FIO_TBytes*, void* writer)
{
  if (properties->channels < 1 || properties->channels > 2 || !writer)
    return nullptr;
  // New files are little-endian in both sample sizes, and any bit depth other than 16 is described
  // as packed 24-bit.
  const TSamplePattern pattern(properties->bitsPerSample == 16 ? kFormatInt16LE : kFormatInt24LE,
                               properties->channels, true, properties->sampleRate);
  uint8_t header[kParisHeaderSize];
  BuildHeader(header, pattern);
  // The header is written before the state is allocated, so a failed write has nothing to release.
  if (g_host.write(writer, 0, header, int32_t(kParisHeaderSize)) != 0)
    return nullptr;
  auto* state = new (std::nothrow) TParisEncoder;
  if (!state)
    return nullptr;
  state->writer = writer;
  state->channels = properties->channels;
  properties->dataOffset = kParisHeaderSize; // where samples written in place go
  return state;
}

int32_t EncodeParis(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t*,
                    FIO_TBytes*)
{
  auto* state = static_cast<TParisEncoder*>(handle);
  const int channels = state->channels;
  // With taken given, only whole runs are consumed and the caller keeps the rest: of 25 frames 20
  // are taken. Without it the call finishes the stream, so the count is rounded up to three runs,
  // the last holding five frames of silence.
  const int runs = taken ? frames / kRunFrames : (frames + kRunFrames - 1) / kRunFrames;
  const auto* words = static_cast<const uint8_t*>(samples);
  for (int r = 0; r < runs; ++r) {
    for (int c = 0; c < channels; ++c) {
      // Makes room before a block is placed. Since the buffer is a multiple of the block size,
      // fill never goes beyond its end.
      if (state->fill + kBlockBytes > kBufferSize && !Flush(*state))
        return -1;
      uint8_t* block = state->buffer + state->fill;
      std::memset(block, 0, kBlockBytes); // the frames after a partial run are silence
      // Input samples lie interleaved in four-byte slots, and the first three bytes of each are
      // stored. The two bytes behind the tenth sample keep the zeros from the clearing above.
      for (int f = 0; f < kRunFrames; ++f) {
        const int64_t frame = int64_t(r) * kRunFrames + f;
        if (frame < frames)
          std::memcpy(block + 3 * f, words + (size_t(frame) * channels + c) * 4, 3);
      }
      state->fill += kBlockBytes;
    }
    if (state->fill == kBufferSize && !Flush(*state))
      return -1;
  }
  // The first form may leave blocks in the buffer for the next call; the finishing form writes
  // them out at once.
  if (taken)
    *taken = runs * kRunFrames;
  else if (!Flush(*state))
    return -1;
  return 0;
}

int32_t CloseParisEncoder(FIO_THandle handle, int64_t, int64_t* byteCount, FIO_TBytes*)
{
  auto* state = static_cast<TParisEncoder*>(handle);
  // Flushing comes before the position is reported, so that the byte count includes the header and
  // the last blocks. The state is released even when the write fails.
  const bool flushed = Flush(*state);
  if (byteCount)
    *byteCount = state->position;
  delete state;
  return flushed ? 0 : -1;
}

double ParisValue(int32_t selector, const TFIO_FileProperties*)
{
  return selector == 0 ? 1.0 : 0.0;
}

// Answers 0 after reducing three or more channels to two, and 1 when the request can stay as it
// is. The first parameter plays no part.
int32_t ConformParis(int32_t*, int32_t* channels)
{
  if (channels && *channels >= 3) {
    *channels = 2;
    return 0;
  }
  return 1;
}

} // namespace

void ReadParisHeader(TAudioFile& file, TFile& open, TFIO_FileProperties* properties, int64_t frames)
{
  uint8_t bytes[kParisHeaderSize];
  TParisHeader header;
  // A header that cannot be read whole is no header of this format.
  if (!ResultOf(QString(), [&] { open.ReadSecure(bytes, kParisHeaderSize); }) || !ParseHeader(bytes, header))
    TExceptionThrower::SetAndThrow(UnknownParisText());
  file.SetDataOffset(kParisHeaderSize);
  file.ChannelSet().SetChannelCount(header.channels, -1);
  if (header.packed24) {
    file.SetFormatCode(header.bigEndianSamples ? kFormatInt24BE : kFormatInt24LE);
    // Packed files are tied to the registered record, whose callbacks do the decoding; 16-bit
    // files leave this field untouched.
    file.GetFileType().format = FindRegisteredFormat(kParisTypeCode);
  } else {
    file.SetFormatCode(header.bigEndianSamples ? kFormatInt16BE : kFormatInt16LE);
  }
  file.SetSampleRate(header.rate);
  const int64_t dataBytes = open.GetSize() - kParisHeaderSize;
  // A given frame count is taken over unchecked against the file size. The properties then report
  // a data length of 0, since the size was not used.
  const int64_t count = frames == -1 ? FrameCountOf(header, dataBytes) : frames;
  file.SetLength(count);
  if (properties)
    FillProperties(*properties, header, count, frames == -1 ? dataBytes : 0);
  file.GetFileType().type = file.GetFileType().formatId = kParisTypeCode;
}

void ReadParisFile(TAudioFile& file, const TFileName& name)
{
  TFile open(name, TAudioFile::kModeRead);
  ReadParisHeader(file, open, nullptr, -1);
}

void WriteParisHeader(TFile& open, const TSamplePattern& pattern, int64_t& frames)
{
  uint8_t bytes[kParisHeaderSize];
  BuildHeader(bytes, pattern);
  if (!open.WriteAt(0, bytes, kParisHeaderSize))
    TExceptionThrower::SetAndThrow(QCoreApplication::translate("QFile", "The file %1 could not be written.")
                                       .arg(open.GetFileName().FormatForMessage()));
  // The parameter changes its meaning here: 1000 stereo frames of 16 bits go in, and 1000 * 4 +
  // 2048 = 6048 bytes come out.
  frames = frames * pattern.GetBytesPerFrame() + kParisHeaderSize;
}

void CreateParisFile(const TFileName& name, const TSamplePattern& pattern, int64_t& frames)
{
  TFile open(name, TAudioFile::kModeCreate | TFile::kSampleAccess);
  WriteParisHeader(open, pattern, frames);
  // Closing is checked explicitly, because a failure to store the header may show only now.
  if (!open.Close())
    TExceptionThrower::SetAndThrow(QCoreApplication::translate("QFile", "The file %1 could not be written.")
                                       .arg(name.FormatForMessage()));
}

TFormatTraits TParisFileFormat::Traits(int type, const QByteArray&) const
{
  TFormatTraits traits;
  traits.name = QCoreApplication::translate("QFile", "Ensoniq Paris");
  traits.encodings.push_back(PcmEncoding(type));
  return traits;
}

bool TParisFileFormat::ReadHeader(TAudioFile& file, const TFileName& name, int, void**, const TSamplePattern*)
{
  ReadParisFile(file, name);
  return true;
}

void TParisFileFormat::CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest&,
                                  const TSamplePattern& pattern, TMetaDataChunkList*, const QByteArray&,
                                  int64_t& frames)
{
  CreateParisFile(name, pattern, frames);
  // Reading the new file back sets the audio file's fields by the same code that opens existing
  // files. While only the header exists, the length becomes 0.
  ReadParisFile(file, name);
}

int32_t RegisterParisFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  // There is a single record, at index 0; for other indexes the answer 0 leaves both the record
  // and the stored host functions alone.
  if (index != 0)
    return 0;
  g_host = *host;
  info->flags = 0x483;
  info->bitDepths = 0xA;
  info->sampleClass = 8;
  info->id = kParisTypeCode;
  qstrncpy(info->key, "paf", sizeof info->key);
  qstrncpy(info->name, "Ensoniq Paris", sizeof info->name);
  qstrncpy(info->shortName, "Paris", sizeof info->shortName);
  qstrncpy(info->readExtensions, "paf", sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, "paf", sizeof info->writeExtensions);
  qstrncpy(info->defaultExtension, "paf", sizeof info->defaultExtension);
  qstrncpy(info->description, "Ensoniq Paris", sizeof info->description);
  info->probe = ProbeParis;
  info->queryFlags = ParisFlags;
  info->getProperties = ReadParisProperties;
  info->initDecoding = OpenParisDecoder;
  info->decode = DecodeParis;
  info->endDecoding = CloseParisDecoder;
  info->initEncoding = OpenParisEncoder;
  info->encode = EncodeParis;
  info->endEncoding = CloseParisEncoder;
  info->queryValue = ParisValue;
  info->encoderCan = ConformParis;
  return 1;
}
