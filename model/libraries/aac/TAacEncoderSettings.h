#pragma once
// The encoder settings of AAC files: a 24-byte block that a format preset
// keeps as its encoder blob, six little-endian 32-bit numbers:
//   0 container (1 MPEG-4)   4 compression type (0 LC)
//   8 bit-rate mode (0 constant)   12 constant bit rate in bit/s (128000)
//   16 variable-bit-rate level 0..5 (3)   20 quality 0..3 (0)
// A blob of any other length is not taken: the defaults stand in for it.
#include <QByteArray>
#include <cstdint>
#include <optional>

enum class EAacContainer : int32_t
{
  kMpeg4 = 1,
  k3gpp = 2,
  kAdif = 3,
  kAdts = 4,
  kAdtsWithCrc = 5,
  kLatm = 6,
};

enum class EAacType : int32_t
{
  kLc = 0,
  kLcErrorResilient = 1,
  kHe = 2,
  kHeV2 = 3,
  kHd16 = 4,
  kHd24 = 5,
};

enum class EBitRateMode : int32_t
{
  kConstant = 0,
  kVariable = 1,
};

constexpr int kAacSettingsBlockSize = 24;

struct TAacEncoderSettings
{
  EAacContainer container = EAacContainer::kMpeg4;
  EAacType type = EAacType::kLc;
  EBitRateMode bitRateMode = EBitRateMode::kConstant;
  int32_t bitRate = 128000;
  int32_t vbrLevel = 3;
  int32_t quality = 0;

  // The settings of a block of 24 bytes, else none.
  static std::optional<TAacEncoderSettings> FromBlock(const void* data, int32_t size);
  static std::optional<TAacEncoderSettings> FromBlock(const QByteArray& block)
  {
    return FromBlock(block.constData(), int32_t(block.size()));
  }
  QByteArray ToBlock() const;
  bool operator==(const TAacEncoderSettings&) const = default;
};

// The short names of a preset's summary ("MP4", "AAC-LC"); empty for a
// value outside the lists.
const char* AacContainerShortText(EAacContainer container);
const char* AacTypeShortText(EAacType type);
