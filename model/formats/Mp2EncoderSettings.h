#pragma once
// The encoder settings of MPEG-1 Layer 2 files: a 144-byte block that a
// format preset keeps byte for byte as its encoder blob. 32-bit numbers are
// little-endian:
//   0 bit rate in kbit/s (192)   4 MPEG version (1)
//   8 stereo mode (0): 0 stereo, 1 joint stereo, 2 dual mono, 3 single channel
//   12 copyright, 13 original, 14 checksum, 15 private bit: one byte each (0)
//   16 peak levels as ancillary data, 0 or 1 (1)   20..143 zero
// A blob of any other length is not taken: the defaults stand in for it.
#include <QByteArray>
#include <cstdint>

constexpr int kMp2SettingsBlockSize = 144;

struct TMp2EncoderSettings
{
  uint32_t bitRate = 192; // kbit/s
  uint32_t version = 1;
  uint32_t stereoMode = 0;
  bool copyright = false;
  bool original = false;
  bool checksum = false;
  bool privateBit = false;
  bool peaks = true;

  // The settings of a blob of 144 bytes, else the defaults.
  static TMp2EncoderSettings FromBlock(const QByteArray& block);
  QByteArray ToBlock() const;
};
