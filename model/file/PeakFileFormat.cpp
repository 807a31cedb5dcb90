/*
 * Converts peak file trailers between their fields and their stored bytes, checks them, and turns
 * a block of peak data into level pointers and channel maxima. The checks are layered: IsIntact
 * tests the seal, IsValidFor ties the trailer to one state of the audio file, and
 * ParsePeakFileLevels holds each position against the size of the data before making a pointer.
 * Serialize and RestampPeakFile both finish through SealPeakFileTrailer, so the CRC matches the
 * bytes they produce.
 */
#include "model/file/PeakFileFormat.h"

#include "foundation/core/Identifiers.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/CentralFolders.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {
constexpr char kMagic[8] = {'W', 'A', 'V', 'E', 'P', 'E', 'A', 'K'};

// Some 64-bit fields start at offsets such as 36, no multiple of 8; the Qt endian functions accept
// unaligned addresses.
template <typename T> void Put(char* bytes, int offset, T value)
{
  qToLittleEndian<T>(value, bytes + offset);
}

template <typename T> T Get(const char* bytes, int offset)
{
  return qFromLittleEndian<T>(bytes + offset);
}

// Covers bytes 0 to 267, so neither the CRC itself nor the magic behind it enters the sum.
uint32_t TrailerCrc(const char* bytes)
{
  return ComputeCrc32(bytes, TPeakFileTrailer::kCrcOffset);
}
} // namespace

int64_t PeakFramesPerRecord(int level)
{
  if (level < 0 || level >= kPeakStoredLevels)
    return 0;
  // 256 << 23 is 2^31, one more than a 32-bit int holds, hence the 64-bit shift.
  if (level == kPeakStoredLevels - 1)
    return int64_t(256) << 23; // four times level 7
  return int64_t(256) << (3 * level);
}

TPeakFileTrailer::TBytes TPeakFileTrailer::Serialize() const
{
  TBytes bytes{};
  char* b = bytes.data();
  Put<uint64_t>(b, kTimeOffset, modificationTime);
  Put<int32_t>(b, kValueOffset, value);
  Put<int32_t>(b, 12, 0);
  Put<int32_t>(b, 16, 0);
  Put<int32_t>(b, kChannelsOffset, channels);
  Put<int64_t>(b, kFramesOffset, frames);
  Put<int32_t>(b, kLevelCountOffset, levelCount);
  for (int k = 0; k < kPeakMaxLevels; ++k) {
    // All ten slots are written whatever levelCount says, which keeps the later fields in place:
    // 36 + 8 x 10 = 116, where the record counts begin.
    Put<int64_t>(b, kLevelOffsetsOffset + 8 * k, levelOffsets[k]);
    Put<int64_t>(b, kRecordCountsOffset + 8 * k, recordCounts[k]);
    Put<int32_t>(b, kFramesPerRecordOffset + 4 * k, framesPerRecord[k]);
  }
  Put<int64_t>(b, kMaximaOffsetOffset, maximaOffset);
  Put<int64_t>(b, 244, -1);
  Put<int64_t>(b, 252, 0);
  Put<int32_t>(b, kSizeOffset, kPeakTrailerSize);
  Put<int32_t>(b, kVersionOffset, version);
  // Must come last, because the CRC covers the fields written above. The crc and magicOk members
  // are not used here.
  SealPeakFileTrailer(b);
  return bytes;
}

TPeakFileTrailer TPeakFileTrailer::Parse(const char* b)
{
  // Only decodes: b must hold all 280 bytes, and the fields of a damaged trailer come out as they
  // stand.
  TPeakFileTrailer t;
  t.modificationTime = Get<uint64_t>(b, kTimeOffset);
  t.value = Get<int32_t>(b, kValueOffset);
  t.channels = Get<int32_t>(b, kChannelsOffset);
  t.frames = Get<int64_t>(b, kFramesOffset);
  t.levelCount = Get<int32_t>(b, kLevelCountOffset);
  for (int k = 0; k < kPeakMaxLevels; ++k) {
    t.levelOffsets[k] = Get<int64_t>(b, kLevelOffsetsOffset + 8 * k);
    t.recordCounts[k] = Get<int64_t>(b, kRecordCountsOffset + 8 * k);
    t.framesPerRecord[k] = Get<int32_t>(b, kFramesPerRecordOffset + 4 * k);
  }
  t.maximaOffset = Get<int64_t>(b, kMaximaOffsetOffset);
  t.version = Get<int32_t>(b, kVersionOffset);
  t.crc = Get<uint32_t>(b, kCrcOffset);
  t.magicOk = std::memcmp(b + kMagicOffset, kMagic, sizeof kMagic) == 0;
  return t;
}

bool TPeakFileTrailer::IsIntact(const char* bytes)
{
  const TPeakFileTrailer t = Parse(bytes);
  return t.magicOk && t.version == kPeakFormatVersion && t.crc == TrailerCrc(bytes);
}

bool TPeakFileTrailer::IsValidFor(const char* bytes, int64_t frames, int channels, const QDateTime& time)
{
  if (!IsIntact(bytes))
    return false;
  const TPeakFileTrailer t = Parse(bytes);
  if (t.frames != frames || t.channels != channels || t.framesPerRecord[0] != kPeakMinFrames)
    return false;
  if (t.levelCount < 1 || t.levelCount > kPeakStoredLevels || !time.isValid())
    return false;
  // Both sides are whole seconds, as RestampPeakFile stores them.
  return t.modificationTime == uint64_t(time.toSecsSinceEpoch());
}

void SealPeakFileTrailer(char* bytes)
{
  Put<uint32_t>(bytes, TPeakFileTrailer::kCrcOffset, TrailerCrc(bytes));
  std::memcpy(bytes + TPeakFileTrailer::kMagicOffset, kMagic, sizeof kMagic);
}

bool ReadPeakFileTrailer(const TFile& file, TPeakFileTrailer::TBytes& bytes)
{
  const int64_t size = file.GetSize();
  if (size < kPeakTrailerSize)
    return false;
  return file.ReadAt(size - kPeakTrailerSize, bytes.data(), kPeakTrailerSize) == kPeakTrailerSize;
}

bool ParsePeakFileLevels(const TPeakFileTrailer& trailer, const char* start, int64_t size,
                         QVector<TPeakLevel>& levels, QVector<float>& maxima)
{
  levels.clear();
  maxima.clear();
  // Every pointer into the data must stay inside it: the trailer comes from
  // a file anyone can put beside the audio file, and its CRC proves nothing.
  const int64_t channels = trailer.channels;
  if (size < 0 || channels < 1 || channels > kPeakMaxChannels || trailer.levelCount < 0 ||
      trailer.levelCount > kPeakStoredLevels || trailer.frames < 0)
    return false;
  const int64_t recordBytes = channels * kPeakRecordBytesPerChannel;
  const auto fits = [size](int64_t offset, int64_t count, int64_t unit) {
    // Dividing the room left avoids the overflow that count * unit could cause, and offset <= size
    // comes first so that this room is not negative. With size 1000, offset 200 and unit 8, up to
    // 100 records fit.
    return offset >= 0 && count >= 0 && offset <= size && count <= (size - offset) / unit;
  };
  for (int k = 0; k < trailer.levelCount; ++k) {
    const int64_t perRecord = PeakFramesPerRecord(k);
    // Rounds up without adding to frames, which could overflow: 1000 frames need 3 + 1 = 4 records
    // at level 0 (256 frames each) and 0 + 1 = 1 at level 1 (2048).
    const int64_t needed = trailer.frames / perRecord + (trailer.frames % perRecord != 0);
    if (trailer.framesPerRecord[k] != int32_t(perRecord) || trailer.recordCounts[k] < needed ||
        !fits(trailer.levelOffsets[k], trailer.recordCounts[k], recordBytes))
      return false;
  }
  if (trailer.maximaOffset >= 0 && !fits(trailer.maximaOffset, channels, 8))
    return false;
  // Filled only after every check has passed, so a false result leaves both lists empty. The
  // records are not copied: the levels point into the memory at start, which must outlive them.
  for (int k = 0; k < trailer.levelCount; ++k)
    levels.append({trailer.framesPerRecord[k], start + trailer.levelOffsets[k], trailer.recordCounts[k]});
  // A negative offset stands for no stored maxima: the list stays empty and the result is still
  // true.
  if (trailer.maximaOffset >= 0) {
    maxima.resize(int(channels));
    for (int c = 0; c < channels; ++c)
      maxima[c] = float(qFromLittleEndian<double>(start + trailer.maximaOffset + 8 * c));
  }
  return true;
}

QString GetPeakMementoFolder(const QString& folder)
{
  return CentralFolderFor(ECentralFolder::kPeakFiles, folder);
}

TFileName GetPeakFileName(EPeakFileKind kind, const TFileName& audioFileName, bool centralFolder)
{
  TFileName name = audioFileName;
  // Folder and title are joined as they are, so the folder must end with its separator.
  if (centralFolder)
    name = TFileName(GetPeakMementoFolder(audioFileName.GetPath()) + audioFileName.GetTitleQ(true));
  name.SetExtension(kind == EPeakFileKind::kMontage ? QStringLiteral("mpk") : QStringLiteral("gpk"));
  return name;
}

void RestampPeakFile(const TFileName& peakFileName, const TFileName& audioFileName, const QDateTime& time)
{
  // A peak file that cannot be re-stamped is rebuilt when it is next opened.
  (void)ResultOf(QString(), [&] {
    const QDateTime stamp = time.isValid() ? time : TFile::GetModifDateTime(audioFileName);
    if (!stamp.isValid())
      return;
    TFile file(peakFileName, TFile::kReadWrite);
    TPeakFileTrailer::TBytes bytes;
    // Sealing a damaged trailer would give it a matching CRC and make it look intact, so only an
    // intact one is stamped anew.
    if (!ReadPeakFileTrailer(file, bytes) || !TPeakFileTrailer::IsIntact(bytes.data()))
      return;
    Put<uint64_t>(bytes.data(), TPeakFileTrailer::kTimeOffset, uint64_t(stamp.toSecsSinceEpoch()));
    SealPeakFileTrailer(bytes.data());
    // Overwrites the last 280 bytes in place; the records before them are not touched.
    file.WriteAt(file.GetSize() - kPeakTrailerSize, bytes.data(), kPeakTrailerSize);
  });
}
