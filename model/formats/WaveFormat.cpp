/*
 * Reads fields of a Wave format record at fixed little-endian offsets and builds the decisions
 * about it on those readers. The plain readers check neither null nor size, so their callers must
 * pass a record that is long enough. Cloning and freeing are a malloc and free pair.
 */
#include "model/formats/WaveFormat.h"

#include "model/audio/TSampleFormat.h"

#include <QtEndian>
#include <cstdlib>
#include <cstring>

namespace WaveFormat {

namespace {
const uchar* Bytes(const void* record)
{
  return static_cast<const uchar*>(record);
}
// The GUID tail shared by the standard sub-formats {0000000X-0000-0010-8000-00AA00389B71}.
constexpr uchar kGuidTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
} // namespace

quint16 Tag(const void* record)
{
  return qFromLittleEndian<quint16>(Bytes(record));
}

quint16 Channels(const void* record)
{
  return qFromLittleEndian<quint16>(Bytes(record) + 2);
}

quint32 SampleRate(const void* record)
{
  return qFromLittleEndian<quint32>(Bytes(record) + 4);
}

quint16 BitsPerSample(const void* record)
{
  return qFromLittleEndian<quint16>(Bytes(record) + 14);
}

quint16 ExtraSize(const void* record)
{
  return qFromLittleEndian<quint16>(Bytes(record) + 16);
}

std::optional<quint32> StoredChannelMask(const void* record)
{
  // The 22 extra bytes extend the record to 18 + 22 = 40, so the mask at offset 20 lies inside it.
  if (!record || Tag(record) != kTagExtensible || ExtraSize(record) < 22)
    return std::nullopt;
  return qFromLittleEndian<quint32>(Bytes(record) + 20);
}

quint32 SubFormat(const void* record, int size)
{
  if (size < kExtensibleSize || Tag(record) != kTagExtensible)
    return 0;
  // Only the last 12 bytes of the GUID are compared; its first four, at offset 24, are the result.
  if (std::memcmp(Bytes(record) + 28, kGuidTail, sizeof kGuidTail) != 0)
    return 0;
  return qFromLittleEndian<quint32>(Bytes(record) + 24);
}

void ToStoredSamples(void* bytes, qint64 samples, qint32 code)
{
  if (code != kFormatInt24In32LE)
    return;
  uchar* sample = static_cast<uchar*>(bytes);
  // Works in place: 0x00123456 becomes 0x12345600, and a sign-extended top byte is shifted out.
  for (qint64 i = 0; i < samples; ++i, sample += 4)
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(sample) << 8, sample);
}

} // namespace WaveFormat

bool IsDirectlyReadable(const void* waveFormat, int* bits)
{
  using namespace WaveFormat;
  bool readable = false;
  int b = 0;
  if (waveFormat) {
    b = BitsPerSample(waveFormat);
    // 32-bit integers are read in place as well: the sample kernels convert them.
    const bool pcmBits = b == 8 || b == 16 || b == 20 || b == 24 || b == 32;
    // Bit 16 lies above the 16-bit tag and marks an encoding taken from the sub-format: extensible
    // PCM becomes 0x10001. An unknown GUID becomes 0x10000, which matches no case.
    quint32 encoding = Tag(waveFormat);
    if (encoding == kTagExtensible)
      encoding = SubFormat(waveFormat, kMinimumSize + ExtraSize(waveFormat)) | 0x10000;
    switch (encoding) {
    case kTagPcm:
    case kTagPcm | 0x10000:
      readable = pcmBits;
      break;
    case kTagFloat:
    case kTagFloat | 0x10000:
      // 64-bit float is what the writer stores for double samples: read it too.
      readable = b == 32 || b == 64;
      break;
    case kTagAlaw:
    case kTagUlaw:
      readable = b == 8;
      break;
    case kTagAlaw | 0x10000:
    case kTagUlaw | 0x10000:
      readable = true;
      break;
    default:
      break;
    }
  }
  if (bits)
    *bits = readable ? b : 0;
  return readable;
}

void* CloneWaveFormat(const void* waveFormat)
{
  if (!waveFormat)
    return nullptr;
  // The size comes from the record itself, so its extra size must be true to the memory behind it.
  const size_t size = WaveFormat::kMinimumSize + WaveFormat::ExtraSize(waveFormat);
  void* copy = std::malloc(size);
  if (copy)
    std::memcpy(copy, waveFormat, size);
  return copy;
}

void FreeWaveFormat(void* waveFormat)
{
  std::free(waveFormat);
}
