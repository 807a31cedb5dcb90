#pragma once
// The stored form of peak data: a pyramid of min/max records per channel,
// the channel maxima and, in a peak file, a 280-byte trailer that ties the
// peaks to one state of the audio file. All numbers are little-endian.
//
//   level 0 records ... level n-1 records   records(k) x channels x 4 bytes
//   channel maxima                          channels x 8 bytes (double)
//   trailer                                 280 bytes (TPeakFileTrailer)
//
// A record holds per channel two binary16 values, maximum then minimum,
// each sample value multiplied by kPeakScale. Peak data kept in memory has
// the same layout without the trailer.
#include "foundation/core/TFileName.h"
#include "model/file/AudioFileKinds.h"

#include <QDateTime>
#include <QVector>

#include <array>
#include <cstdint>

class TFile;

constexpr int kPeakMaxLevels = 10;
// Levels actually stored: 0 to 8.
constexpr int kPeakStoredLevels = 9;
constexpr int kPeakTrailerSize = 280;
constexpr int kPeakFormatVersion = 200;
constexpr float kPeakScale = 2048.0f;
constexpr int kPeakRecordBytesPerChannel = 4;
// More channels than any audio file holds.
constexpr int kPeakMaxChannels = 1024;
// Files shorter than this get no peaks at all; shorter than kPeakFileMinFrames
// (or held in memory) get them in memory instead of in a peak file.
constexpr int64_t kPeakMinFrames = 256;
constexpr int64_t kPeakFileMinFrames = 12800;

// Frames per record of level k; 0 beyond the last level. Each level is
// eight times coarser than the one below, the last one four times.
int64_t PeakFramesPerRecord(int level);

// One level of a peak pyramid as the painters read it.
struct TPeakLevel
{
  int framesPerRecord = 0;
  const char* records = nullptr;
  int64_t recordCount = 0;
};

// The trailer at the end of a peak file.
struct TPeakFileTrailer
{
  // Byte offsets inside the trailer.
  static constexpr int kTimeOffset = 0;
  static constexpr int kValueOffset = 8;
  static constexpr int kChannelsOffset = 20;
  static constexpr int kFramesOffset = 24;
  static constexpr int kLevelCountOffset = 32;
  static constexpr int kLevelOffsetsOffset = 36;
  static constexpr int kRecordCountsOffset = 116;
  static constexpr int kFramesPerRecordOffset = 196;
  static constexpr int kMaximaOffsetOffset = 236;
  static constexpr int kSizeOffset = 260;
  static constexpr int kVersionOffset = 264;
  static constexpr int kCrcOffset = 268;
  static constexpr int kMagicOffset = 272;

  uint64_t modificationTime = 0; // seconds since 1970 UTC
  int32_t value = -1;
  int32_t channels = 0;
  int64_t frames = 0;
  int32_t levelCount = 0;
  int64_t levelOffsets[kPeakMaxLevels] = {};
  int64_t recordCounts[kPeakMaxLevels] = {};
  int32_t framesPerRecord[kPeakMaxLevels] = {};
  int64_t maximaOffset = 0;
  int32_t version = kPeakFormatVersion;
  uint32_t crc = 0;
  bool magicOk = false;

  using TBytes = std::array<char, kPeakTrailerSize>;

  // The bytes with the CRC computed and the magic set.
  TBytes Serialize() const;
  static TPeakFileTrailer Parse(const char* bytes);
  // Magic, version and CRC of the stored bytes.
  static bool IsIntact(const char* bytes);
  // Intact and describing this state of the audio file.
  static bool IsValidFor(const char* bytes, int64_t frames, int channels, const QDateTime& modificationTime);
};

// Recomputes the CRC and sets the magic of trailer bytes in place.
void SealPeakFileTrailer(char* bytes);
// The last kPeakTrailerSize bytes of an open file; false when it is shorter
// or cannot be read.
bool ReadPeakFileTrailer(const TFile& file, TPeakFileTrailer::TBytes& bytes);

// The level table and the channel maxima of the `size` bytes of peak data
// at `start` (the trailer not included). False, and both empty, when the
// trailer places a level or the maxima outside those bytes or its record
// counts do not cover its frames: the peaks are damaged and are rebuilt.
bool ParsePeakFileLevels(const TPeakFileTrailer& trailer, const char* start, int64_t size,
                         QVector<TPeakLevel>& levels, QVector<float>& maxima);

// Montage peaks are "mpk" files, audio-file peaks "gpk" files.
// With a central folder the peak file lies in the folder of the folder
// preferences (the mementos folder by default) that belongs to the audio
// file's folder.
TFileName GetPeakFileName(EPeakFileKind kind, const TFileName& audioFileName, bool centralFolder);
// The central peak folder of a folder: a subfolder of the chosen peak-file
// folder named from a hash of the folder, so that equal titles in different
// folders do not meet.
QString GetPeakMementoFolder(const QString& folder);

// Puts a new modification time into a valid peak file (the audio file's own
// when `time` is invalid); any failure leaves the file as it was.
void RestampPeakFile(const TFileName& peakFileName, const TFileName& audioFileName, const QDateTime& time);
