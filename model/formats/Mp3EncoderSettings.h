#pragma once
// The encoder settings of MP3 files: a 44-byte block that a format preset
// keeps byte for byte as its encoder blob. 32-bit numbers are little-endian:
//   0 bit rate in bit/s for constant bit rate (128000)
//   4 sample rate of the dialog's chosen format (44100), read by no encoder
//   8 channel class of that format (2)
//   12 stereo mode (2): 1 mono, 2 stereo, 3 joint stereo, 4 dual mono
//   16 method (0): 0 fastest, 2 highest quality   20 reserved (2)
//   24 encoder (0): 0 the "vada" library ("Fraunhofer"), 1 LAME
//   28 variable-bit-rate quality (100): 100, 80, 60, 40 or 20
//   32 constant bit rate (1)   33 intensity stereo allowed (1)
//   34, 35 further joint-stereo switches (0)   36 checksum   37 private bit
//   38 copyright   39 original (0 each)   40 not "Create Long Frames" (1)
//   41..43 zero
// A blob of any other length is not taken: the defaults stand in for it.
#include <QByteArray>
#include <cstdint>

constexpr int kMp3SettingsBlockSize = 44;

enum class EMp3Encoder : int32_t
{
  kVada = 0,
  kLame = 1,
};

struct TMp3EncoderSettings
{
  int32_t bitRate = 128000;
  int32_t formatSampleRate = 44100;
  int32_t channelClass = 2;
  int32_t stereoMode = 2;
  int32_t method = 0;
  int32_t reserved = 2;
  EMp3Encoder encoder = EMp3Encoder::kVada;
  int32_t vbrQuality = 100;
  bool constantBitRate = true;
  bool intensityStereo = true;
  bool jointSwitch1 = false;
  bool jointSwitch2 = false;
  bool checksum = false;
  bool privateBit = false;
  bool copyright = false;
  bool original = false;
  bool noLongFrames = true;

  // The settings of a blob of 44 bytes, else the defaults.
  static TMp3EncoderSettings FromBlock(const QByteArray& block);
  QByteArray ToBlock() const;
  // "Fraunhofer - CBR 128 kbps", "Lame Encoder - VBR".
  QByteArray Summary() const;
};
