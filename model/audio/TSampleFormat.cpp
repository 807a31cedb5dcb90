/*
 * Translates between sample-format codes, bit counts, byte sizes and display texts, and picks the
 * bit depth for processing. The code is the leading value: TSampleFormat derives its bit count
 * from the size flag, and the byte size follows from both. Floating point has no bit count of its
 * own, so functions that take or return signed bits mark it with a minus sign.
 */
#include "model/audio/TSampleFormat.h"

#include "model/audio/AudioCorePreferences.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdlib>

int SampleBitsOfCode(qint32 code)
{
  // Negative codes are markers (-1 unknown, -2 none), not sets of flags.
  if (code < 0)
    return 0;
  // Sizes are tested from small to large, so the smallest one wins if a code carries several
  // flags.
  if (code & kSampleSize8)
    return 8;
  if (code & kSampleSize12)
    return 12;
  if (code & kSampleSize16)
    return 16;
  if (code & kSampleSize20)
    return 20;
  if (code & kSampleSize24)
    return 24;
  if (code & kSampleSize32)
    return 32;
  if (code & kSampleSize64)
    return 64;
  return 0;
}

int SampleBytesOfCode(qint32 code)
{
  // In two's complement -1 has every bit set, so without this test the container check below would
  // answer 4.
  if (code < 0)
    return 0;
  // The container decides before the bit count: 0x20505 holds 24 bits but occupies 4 bytes, not 3.
  if (code & kSampleContainer32)
    return 4;
  // Rounds up to whole bytes: 20 bits give 27 / 8 = 3.
  return (SampleBitsOfCode(code) + 7) / 8;
}

void TSampleFormat::UpdateBits()
{
  // The code itself is replaced, not just the bit count, so the original marker is gone
  // afterwards.
  if (code == 0 || code == -1)
    code = kFormatInt16LE;
  // -2 has no size flag and so gets 0 bits.
  bits = SampleBitsOfCode(code);
}

void TSampleFormat::SetFromBits(int bitCount, int byteOrder)
{
  code = SampleFormatFromBits(bitCount, byteOrder);
  UpdateBits();
}

int TSampleFormat::GetBytesPerSample() const
{
  if (code > 0 && (code & kSampleContainer32))
    return 4;
  return (bits + 7) / 8;
}

int TSampleFormat::GetSignedBits() const
{
  return (code & kSampleFloat) ? -bits : bits;
}

qint32 SampleFormatCodeFromBits(int bits, bool bigEndian, bool unsigned8)
{
  qint32 code;
  switch (bits) {
  case 8:
    // The 8-bit codes return early because the step at the end does not fit them: 0x2104 + 1 would
    // set the little-endian flag.
    return unsigned8 ? kFormatUnsigned8 : kFormatSigned8;
  case 16:
    code = kFormatInt16LE;
    break;
  case 20:
    code = kFormatInt20LE;
    break;
  case 24:
    code = kFormatInt24LE;
    break;
  case 32:
    code = kFormatInt32LE;
    break;
  case -32:
    code = kFormatFloat32LE;
    break;
  case -64:
    code = kFormatFloat64LE;
    break;
  default:
    return kFormatInt16LE;
  }
  // Relies on each big-endian code being one above its little-endian partner: 0x8105 + 1 = 0x8106
  // clears flag 0x1 and sets 0x2.
  return bigEndian ? code + 1 : code;
}

qint32 SampleFormatFromBits(int bits, int byteOrder)
{
  const bool little = (byteOrder & 1) != 0;
  // The byte order also picks the 8-bit kind: little-endian gives unsigned samples, big-endian
  // signed ones.
  return SampleFormatCodeFromBits(bits, !little, little);
}

QString SampleFormatBitsText(int signedBits)
{
  const char* text;
  switch (signedBits) {
  case 8:
    text = "8 bit";
    break;
  case 20:
    text = "20 bit";
    break;
  case 24:
    text = "24 bit";
    break;
  case 32:
    text = "32 bit";
    break;
  case -32:
    text = "32 bit Float";
    break;
  case -64:
    text = "64 bit Float";
    break;
  default:
    text = "16 bit";
    break;
  }
  return QCoreApplication::translate("Audio", text);
}

bool IsInPlaceAccessibleFormat(int formatNumber)
{
  switch (formatNumber) {
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
  case 12:
  case 15:
  case 17:
  case 22:
    return true;
  default:
    return false;
  }
}

bool IsBigEndianFormat(int formatNumber)
{
  return formatNumber == 2 || formatNumber == 4 || formatNumber == 5 || formatNumber == 12;
}

bool IsUnsignedPcmFormat(int formatNumber, int bits)
{
  return formatNumber == 3 && bits == 8;
}

namespace {
std::atomic<bool> g_keep24Bits{false};
} // namespace

void SetThirtyTwoBitProcessingOverride(bool keep24Bits)
{
  g_keep24Bits = keep24Bits;
}

int NormalizeBitDepth(int bits)
{
  if (bits == 8)
    return 16;
  // 12 and 16 pass unchanged. Floating point goes on by its magnitude and loses its sign: -32
  // comes out as 24 or 32.
  if (std::abs(bits) < 20)
    return bits;
  // Every deep format, float included, is processed at 24 bits, or at 32
  // when the user chose 32-bit processing and nothing overrides it.
  return (!g_keep24Bits && AudioCorePreferences().ProcessesAt32Bits()) ? 32 : 24;
}
