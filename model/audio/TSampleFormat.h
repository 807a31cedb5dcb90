#pragma once

// The sample format of stored audio: a format code and its bit count.
//
// Code bits: size 0x2000 8, 0x4000 12, 0x8000 16, 0x10000 20, 0x20000 24,
// 0x40000 32, 0x80000 64 bits; 0x1 little-endian, 0x2 big-endian, 0x4
// signed, 0x8 unsigned, 0x10 floating point, 0x40 u-law, 0x80 A-law, 0x400
// a 32-bit container. 0x100 (and 0x200 in the 20-bit codes) are part of the
// codes as they are stored and carry no meaning of their own.

#include <QString>
#include <QtGlobal>

enum ESampleFormatBits : qint32
{
  kSampleLittleEndian = 0x1,
  kSampleBigEndian = 0x2,
  kSampleSigned = 0x4,
  kSampleUnsigned = 0x8,
  kSampleFloat = 0x10,
  kSampleUlaw = 0x40,
  kSampleAlaw = 0x80,
  kSampleContainer32 = 0x400,
  kSampleSize8 = 0x2000,
  kSampleSize12 = 0x4000,
  kSampleSize16 = 0x8000,
  kSampleSize20 = 0x10000,
  kSampleSize24 = 0x20000,
  kSampleSize32 = 0x40000,
  kSampleSize64 = 0x80000,
  kSampleSizeMask = 0xFE000,
};

enum ESampleFormatCode : qint32
{
  kFormatUlaw8 = 0x2140,
  kFormatAlaw8 = 0x2180,
  kFormatSigned8 = 0x2104,
  kFormatSigned8LE = 0x2105,
  kFormatUnsigned8 = 0x2108,
  kFormatInt16LE = 0x8105,
  kFormatInt16BE = 0x8106,
  kFormatInt20LE = 0x10205,
  kFormatInt20BE = 0x10206,
  kFormatInt24LE = 0x20105,
  kFormatInt24BE = 0x20106,
  kFormatInt24In32LE = 0x20505,
  kFormatInt32LE = 0x40105,
  kFormatInt32BE = 0x40106,
  kFormatFloat32LE = 0x40111,
  kFormatFloat32BE = 0x40112,
  kFormatFloat64LE = 0x80111,
  kFormatFloat64BE = 0x80112,
};

// Bit count of a code's size flag, 0 when it has none.
int SampleBitsOfCode(qint32 code);
// Bytes one sample of the code occupies: 4 in a 32-bit container, else the
// bits rounded up to whole bytes; 0 for a code without a size.
int SampleBytesOfCode(qint32 code);
inline bool IsBigEndianCode(qint32 code)
{
  return (code & kSampleBigEndian) != 0;
}
inline bool IsFloatCode(qint32 code)
{
  return (code & kSampleFloat) != 0;
}

struct TSampleFormat
{
  qint32 code = 0;
  qint32 bits = 0;

  TSampleFormat() = default;
  explicit TSampleFormat(qint32 c) : code(c) { UpdateBits(); }

  // Bit count from the size flag; a code of 0 or -1 becomes 16-bit PCM.
  void UpdateBits();
  // Code and bit count from a bit count (negative: floating point) and a
  // byte-order flag (bit 0 set: little-endian).
  void SetFromBits(int bitCount, int byteOrder);
  int GetBytesPerSample() const;
  // The bit count, negated for floating point.
  int GetSignedBits() const;

  bool operator==(const TSampleFormat&) const = default;
};

qint32 SampleFormatCodeFromBits(int bits, bool bigEndian, bool unsigned8);
qint32 SampleFormatFromBits(int bits, int byteOrder);

// "16 bit", "24 bit", "32 bit Float" and so on, for a signed bit count.
QString SampleFormatBitsText(int signedBits);

// Questions about file-format numbers (the audio file type numbers).
bool IsInPlaceAccessibleFormat(int formatNumber);
bool IsBigEndianFormat(int formatNumber);
bool IsUnsignedPcmFormat(int formatNumber, int bits);

// The bit depth audio is processed at: 8 bits become 16, 20 bits or more
// become 24, and 24 become 32 when 32-bit processing is chosen.
int NormalizeBitDepth(int bits);

// 32-bit processing follows the device settings
// (AudioCorePreferences()); until they set it it stays at 24 bits.
// The global override that keeps 24 bits whatever the setting says.
void SetThirtyTwoBitProcessingOverride(bool keep24Bits);
