/*
 * Fills a format record with callbacks through which the host probes, reads and encodes files;
 * they reach the bytes through g_host, which RegisterSd2Format sets first. Reading takes the data
 * length from the 128-byte header, finds the resource fork behind the audio and gets the sample
 * layout from its text resources. Writing goes in three steps: OpenSd2Encoder writes a header
 * without a data length, the host writes the samples from dataOffset, and CloseSd2Encoder rewrites
 * the header, pads the audio and appends the fork.
 */
#include "model/formats/Sd2Format.h"

#include "model/file/TFileProperties.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

FIO_THostInfo g_host{};

constexpr int kHeaderSize = 128;
constexpr int kForkBlock = 512;
// The used part of the fork: the map at 288 plus its 108 bytes. The fork is written as 512 bytes,
// while the header records 396.
constexpr int kForkLength = 396;
constexpr int kMaxTitleBytes = 30;
constexpr int kMaxPascalString = 100;
// A resource map starts with 28 bytes of header and the type count; a sound
// file's map holds a handful of resources, far below this bound.
constexpr int64_t kMapHeaderSize = 30;
constexpr int64_t kMaxResourceMap = 1 << 20;
constexpr int64_t kReferenceSize = 12;

// Where the resource fork begins after a data fork of the length: the data
// fork rounded up to whole 128-byte blocks.
int64_t ForkPosition(int64_t dataLength)
{
  // The header's 128 bytes are included: 1000 bytes of audio give 1255 / 128 = 9 blocks, so the
  // fork begins at 1152, and an empty data fork gives 128.
  return (dataLength + 255) / kHeaderSize * kHeaderSize;
}

bool Read(FIO_TSource source, int64_t position, void* bytes, int32_t count)
{
  // The host's read answers 0 for success; a negative position fails without a call.
  return position >= 0 && g_host.read(source, position, bytes, count) == 0;
}

bool ReadBe32(FIO_TSource source, int64_t position, int64_t& value)
{
  uint8_t bytes[4];
  if (!Read(source, position, bytes, 4))
    return false;
  value = qFromBigEndian<quint32>(bytes);
  return true;
}

bool ReadBe16(FIO_TSource source, int64_t position, int& value)
{
  uint8_t bytes[2];
  if (!Read(source, position, bytes, 2))
    return false;
  value = qFromBigEndian<quint16>(bytes);
  return true;
}

int32_t ProbeSd2(FIO_TSource, const uint8_t* head, int32_t count, const char*)
{
  return count >= 70 && std::memcmp(head + 65, "Sd2fS", 5) == 0 ? 1 : 0;
}

int32_t ReadSd2Properties(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  properties->channels = properties->sampleRate = properties->bitsPerSample = 0;
  int64_t dataLength = 0;
  if (!ReadBe32(source, 83, dataLength))
    return -1;
  // Offsets inside the fork are relative to its start.
  const int64_t fork = ForkPosition(dataLength);
  int64_t dataStart = 0;
  int64_t map = 0;
  if (!ReadBe32(source, fork, dataStart) || !ReadBe32(source, fork + 4, map))
    return -1;
  dataStart += fork;
  map += fork;
  // The map is read in one piece and every type and reference must lie in
  // it: a well-formed map holds each reference once, so the references of all
  // the types together cannot need more room than the map has.
  int64_t mapLength = 0;
  // The length is bounded before the buffer is allocated; at least 30 bytes make the fixed fields
  // at 24 and 28 readable without inMap.
  if (!ReadBe32(source, fork + 12, mapLength) || mapLength < kMapHeaderSize || mapLength > kMaxResourceMap)
    return -1;
  QByteArray mapBytes(int(mapLength), '\0');
  if (!Read(source, map, mapBytes.data(), int32_t(mapLength)))
    return -1;
  const auto* bytes = reinterpret_cast<const uint8_t*>(mapBytes.constData());
  const auto inMap = [&](int64_t offset, int64_t size) { return offset >= 0 && offset + size <= mapLength; };
  // Offset of the type list within the map; the list opens with the type count minus one, and its
  // 8-byte entries follow.
  const int64_t types = qFromBigEndian<quint16>(bytes + 24);
  const int typesMinusOne = qFromBigEndian<quint16>(bytes + 28);
  int64_t referencesSeen = 0;
  int channels = 0;
  int rate = 0;
  int bytesPerSample = 0;
  // Ends early once the three values are known; a value of 0 counts as still missing.
  for (int t = 0; t <= typesMinusOne && !(channels && rate && bytesPerSample); ++t) {
    const int64_t entry = types + 2 + 8 * int64_t(t);
    if (!inMap(entry, 8))
      return -1;
    if (std::memcmp(bytes + entry, "STR ", 4) != 0)
      continue;
    const int count = qFromBigEndian<quint16>(bytes + entry + 4) + 1;
    const int64_t references = types + qFromBigEndian<quint16>(bytes + entry + 6);
    // Counted over the types, so lists that overlap in the map cannot multiply the reads: a map of
    // 108 bytes allows 9 references.
    referencesSeen += count;
    if (referencesSeen * kReferenceSize > mapLength)
      return -1;
    for (int r = 0; r < count && !(channels && rate && bytesPerSample); ++r) {
      const int64_t at = references + kReferenceSize * int64_t(r);
      if (!inMap(at, kReferenceSize))
        return -1;
      const uint8_t* reference = bytes + at;
      const int id = qFromBigEndian<qint16>(reference);
      // A 3-byte data offset after the attributes byte.
      const int64_t offset = int64_t(reference[5]) << 16 | int64_t(reference[6]) << 8 | reference[7];
      if ((id != 1000 && id != 1001 && id != 1002) || dataStart + offset == 0)
        continue;
      uint8_t length = 0;
      // A resource starts with a 4-byte length, then comes a Pascal string: its length byte at +4
      // and the text at +5.
      if (!Read(source, dataStart + offset + 4, &length, 1) || length > kMaxPascalString)
        return -1;
      // One byte longer than the longest text and zero-filled, so strtol meets a terminator.
      char text[kMaxPascalString + 1] = {};
      if (length && !Read(source, dataStart + offset + 5, text, length))
        return -1;
      // Digits up to the first other character: "48000.000000" is 48000.
      const int value = int(std::min<long>(std::strtol(text, nullptr, 10), 0x7FFFFFFF));
      (id == 1002 ? channels : id == 1001 ? rate : bytesPerSample) = value;
    }
  }
  // Only what the data fork can be read as: one or two channels of 2- or
  // 3-byte samples at a positive rate. More channels or other sample sizes
  // (8-bit files), as other writers make them, are a variant the user is
  // told of.
  if (channels < 1 || rate < 1 || bytesPerSample < 1)
    return -1;
  if (channels > 2 || (bytesPerSample != 2 && bytesPerSample != 3))
    return kFioVariantNotReadable;
  properties->channels = channels;
  properties->sampleRate = rate;
  properties->bitsPerSample = bytesPerSample * 8;
  properties->dataOffset = kHeaderSize;
  properties->dataLength = dataLength;
  // A partial frame at the end is dropped: 1003 bytes of 24-bit stereo are 1003 / 6 = 167 frames.
  properties->frameCount = properties->estimatedFrames = dataLength / (channels * bytesPerSample);
  properties->sampleFlags = kFioSampleBigEndian | kFioSampleInPlace;
  return 0;
}

// Lives from OpenSd2Encoder to CloseSd2Encoder, which deletes it. The header is kept so that it
// can be written again with the data length.
struct TSd2Encoder
{
  void* writer = nullptr;
  int channels = 0;
  int bits = 0;
  int rate = 0;
  uint8_t header[kHeaderSize] = {};
};

void FillHeader(uint8_t* header, const QByteArray& title)
{
  std::memset(header, 0, kHeaderSize);
  const QByteArray name = title.left(kMaxTitleBytes);
  header[1] = uint8_t(name.size());
  std::memcpy(header + 2, name.constData(), size_t(name.size()));
  std::memcpy(header + 65, "Sd2fSd2a", 8);
  header[73] = 0x01;
  std::memset(header + 75, 0xFF, 4);
  qToBigEndian<quint32>(kForkLength, header + 87);
  const uint8_t created[] = {0xAB, 0x91, 0xFC, 0xA3};
  const uint8_t modified[] = {0xAD, 0x78, 0xBB, 0xBD};
  std::memcpy(header + 91, created, 4);
  std::memcpy(header + 95, modified, 4);
  header[122] = header[123] = 0x81;
  header[124] = header[125] = 0x3F; // no CRC is computed
}

// The resource fork: three "STR " resources and their map.
QByteArray ResourceFork(int bytesPerSample, int rate, int channels)
{
  QByteArray fork(kForkBlock, '\0');
  auto* f = reinterpret_cast<uint8_t*>(fork.data());
  const quint32 head[] = {256, 288, 32, 108};
  for (int i = 0; i < 4; ++i)
    qToBigEndian<quint32>(head[i], f + 4 * i);
  // Resource data.
  qToBigEndian<quint32>(2, f + 256);
  f[260] = 1;
  // One digit is enough because OpenSd2Encoder admits only 2 or 3 bytes and 1 or 2 channels.
  f[261] = uint8_t('0' + bytesPerSample);
  qToBigEndian<quint32>(16, f + 262);
  QByteArray rateText = QByteArray::number(rate) + '.';
  // Filled with zeros or cut to exactly 12 characters: 48000 becomes "48000.000000".
  rateText = rateText.leftJustified(12, '0', true);
  f[266] = 12;
  std::memcpy(f + 267, rateText.constData(), 12);
  qToBigEndian<quint32>(2, f + 282);
  f[286] = 1;
  f[287] = uint8_t('0' + channels);
  // Map.
  std::memcpy(f + 288, f, 16);
  const uint8_t handle[] = {0x01, 0x64, 0xD8, 0xF8};
  std::memcpy(f + 304, handle, 4);
  qToBigEndian<quint16>(0x13D6, f + 308);
  // Offsets within the map: the type list at 288 + 28 = 316, the names at 288 + 74 = 362.
  qToBigEndian<quint16>(28, f + 312);
  qToBigEndian<quint16>(74, f + 314);
  std::memcpy(f + 318, "STR ", 4);
  // Three resources, stored as the count minus one; their references start 10 bytes into the type
  // list, at 316 + 10 = 326.
  qToBigEndian<quint16>(2, f + 322);
  qToBigEndian<quint16>(10, f + 324);
  struct TReference
  {
    quint16 id;
    quint16 nameOffset;
    uint8_t dataOffset;
    uint8_t handle[4];
  };
  // The data offsets count from 256, and each resource includes its 4-byte length: 6 bytes, then
  // 20, then 6. Name offsets advance by the name plus its length byte, so both must change with
  // the texts.
  const TReference references[] = {{1000, 0, 0, {0x45, 0x23, 0x01, 0x00}},
                                   {1001, 12, 6, {0x56, 0x34, 0x12, 0x00}},
                                   {1002, 24, 26, {0x67, 0x45, 0x23, 0x01}}};
  for (int r = 0; r < 3; ++r) {
    uint8_t* at = f + 326 + 12 * r;
    qToBigEndian<quint16>(references[r].id, at);
    qToBigEndian<quint16>(references[r].nameOffset, at + 2);
    at[7] = references[r].dataOffset; // attributes 0, then the 3-byte offset
    std::memcpy(at + 8, references[r].handle, 4);
  }
  int at = 362;
  for (const char* name : {"sample-size", "sample-rate", "channels"}) {
    const int length = int(std::strlen(name));
    f[at] = uint8_t(length);
    std::memcpy(f + at + 1, name, size_t(length));
    at += 1 + length;
  }
  return fork;
}

FIO_THandle OpenSd2Encoder(void*, TFIO_FileProperties* properties, FIO_TBytes*, void* writer)
{
  const int bits = std::abs(properties->bitsPerSample);
  if (!writer || properties->channels < 1 || properties->channels > 2 || (bits != 16 && bits != 24))
    return nullptr;
  auto* state = new (std::nothrow) TSd2Encoder;
  if (!state)
    return nullptr;
  state->writer = writer;
  state->channels = properties->channels;
  state->bits = bits;
  state->rate = properties->sampleRate;
  FillHeader(state->header, FioBytes(properties->fileTitle));
  // A failed write frees the state here, since the null answer gives the host no handle to close.
  if (g_host.write(writer, 0, state->header, kHeaderSize) != 0) {
    delete state;
    return nullptr;
  }
  properties->dataOffset = kHeaderSize; // the host writes the samples from here
  return state;
}

int32_t CloseSd2Encoder(FIO_THandle handle, int64_t frames, int64_t* byteCount, FIO_TBytes*)
{
  auto* state = static_cast<TSd2Encoder*>(handle);
  if (byteCount)
    *byteCount = 0;
  bool ok = true;
  // A negative frame count skips the finishing: the state is freed, and 0 is returned.
  if (frames >= 0) {
    const int64_t dataLength = frames * (state->bits / 8) * state->channels;
    const int64_t fork = ForkPosition(dataLength);
    qToBigEndian<quint32>(quint32(dataLength), state->header + 83);
    // The length field has 32 bits, so longer audio fails before the header is written again.
    ok = dataLength <= 0xFFFFFFFFll && g_host.write(state->writer, 0, state->header, kHeaderSize) == 0;
    // Zeros up to the fork: 1000 bytes of audio leave 1152 - 128 - 1000 = 24.
    const QByteArray padding(int(fork - kHeaderSize - dataLength), '\0');
    if (ok && !padding.isEmpty())
      ok = g_host.write(state->writer, kHeaderSize + dataLength, padding.constData(), padding.size()) == 0;
    const QByteArray resources = ResourceFork(state->bits / 8, state->rate, state->channels);
    if (ok)
      ok = g_host.write(state->writer, fork, resources.constData(), resources.size()) == 0;
    if (ok && byteCount)
      *byteCount = kHeaderSize + dataLength;
  }
  delete state;
  return ok ? 0 : -1;
}

double Sd2Value(int32_t selector, const TFIO_FileProperties*)
{
  return selector == 0 ? 1.0 : 0.0;
}

// Answers 0 when it had to lower the channel count to 2, and 1 when nothing was changed.
int32_t ConformSd2(int32_t*, int32_t* channels)
{
  if (channels && *channels >= 3) {
    *channels = 2;
    return 0;
  }
  return 1;
}

} // namespace

int32_t RegisterSd2Format(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  // Only index 0 has a format; other indexes return 0 and leave the record untouched.
  if (index != 0)
    return 0;
  g_host = *host;
  info->flags = 0x4E3;
  info->bitDepths = 0xA;
  info->sampleClass = 0;
  info->id = kSd2TypeCode;
  qstrncpy(info->key, "sd2", sizeof info->key);
  qstrncpy(info->name, "Sound Designer II", sizeof info->name);
  qstrncpy(info->shortName, "SDII", sizeof info->shortName);
  qstrncpy(info->readExtensions, "sd2", sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, "sd2", sizeof info->writeExtensions);
  qstrncpy(info->defaultExtension, "sd2", sizeof info->defaultExtension);
  qstrncpy(info->description, "Sound Designer II", sizeof info->description);
  info->probe = ProbeSd2;
  info->getProperties = ReadSd2Properties;
  info->initEncoding = OpenSd2Encoder;
  info->endEncoding = CloseSd2Encoder;
  info->queryValue = Sd2Value;
  info->encoderCan = ConformSd2;
  return 1;
}
