/*
 * Parses an AU header into the audio file record, creates files that hold only a header, and
 * patches the data size once the audio has been written. The reader stores the position of the
 * size field in the record, and the patching step goes back to that position. Reading accepts a
 * data offset of 24 or more, while writing puts the data at 32. Refused input and failed writes
 * leave through TExceptionThrower with a translated text.
 */
#include "model/formats/AuFile.h"

#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatMessages.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kHeaderSize = 24;
// Eight zero bytes follow the six header fields, and the data offset field carries this value so
// that readers skip them.
constexpr int64_t kWrittenHeaderSize = 32;
constexpr int64_t kDataSizePosition = 8;
constexpr qint32 kUnknownDataSize = -1;

QString BadAuText()
{
  return QCoreApplication::translate(
      "QFile",
      "There seems to be something wrong with the format of this AU file. It can not be opened. Most "
      "probably, the application that created this file is responsible. For security reasons, "
      "$APP_NAME$ will not open a file that is not perfectly formatted.");
}

} // namespace

void ReadAuFile(TAudioFile& file, const TFileName& name, bool checkSize)
{
  TFile disk(name, TAudioFile::kModeRead);
  uchar header[kHeaderSize];
  disk.ReadSecure(header, kHeaderSize);
  if (std::memcmp(header, ".snd", 4) != 0)
    TExceptionThrower::SetAndThrow(BadAuText());
  const qint32 dataOffset = qFromBigEndian<qint32>(header + 4);
  // Read as signed 32 bits and then widened, so a field of 0xFFFFFFFF arrives as -1 and matches
  // kUnknownDataSize.
  qint64 dataSize = qFromBigEndian<qint32>(header + 8);
  const qint32 encoding = qFromBigEndian<qint32>(header + 12);
  const qint32 rate = qFromBigEndian<qint32>(header + 16);
  const qint32 channels = qFromBigEndian<qint32>(header + 20);
  file.SetDataLengthPosition(kDataSizePosition);
  const int64_t size = disk.GetSize();
  // All bits set is the format's "unknown size" (a file written to a pipe):
  // the data run to the end of the file.
  if (dataSize == kUnknownDataSize)
    dataSize = std::max<int64_t>(0, size - dataOffset);
  // Reached by negative sizes other than -1, such as 0x80000000; an unknown size was already
  // replaced by a value of at least 0.
  if (dataSize < 0)
    TExceptionThrower::SetAndThrow(NoDataText());
  // The sum is formed in 64 bits because two large 32-bit fields would overflow. In a file of 1000
  // bytes with offset 24, a size of 976 passes and 977 is refused when checkSize is set.
  if (dataOffset < kHeaderSize || (checkSize && int64_t(dataOffset) + dataSize > size))
    TExceptionThrower::SetAndThrow(CorruptedDataText());
  file.SetDataOffset(dataOffset);
  if (channels < 1)
    TExceptionThrower::SetAndThrow(CorruptedDataText());
  if (channels > 2)
    TExceptionThrower::SetAndThrow(UnsupportedForReadingText(name));
  file.ChannelSet().SetChannelCount(channels, -1);
  switch (encoding) {
  case 1:
    file.SetFormatCode(kFormatUlaw8);
    break;
  case 3:
    file.SetFormatCode(kFormatInt16BE);
    break;
  case 4:
    file.SetFormatCode(kFormatInt24BE);
    break;
  default:
    TExceptionThrower::SetAndThrow(UnsupportedForReadingText(name));
  }
  if (rate < 1)
    TExceptionThrower::SetAndThrow(CorruptedDataText());
  file.SetSampleRate(rate);
  // Needs the channel count and format code set above, which determine the frame size. The
  // division drops an incomplete last frame: 1003 bytes of 16-bit stereo give 250 frames.
  file.SetLength(dataSize / file.GetBytesPerFrame());
  file.GetFileType().type = kFileTypeAu;
  file.GetFileType().formatId = kFileTypeAu;
}

void WriteAuHeader(const TFileName& name, const TSamplePattern& pattern, int64_t& frames)
{
  const int32_t code = pattern.GetFormatCode();
  // Stays 0 for every sample layout without an encoding here, and the check after the switch turns
  // that into a refusal.
  qint32 encoding = 0;
  switch (pattern.Format().GetBytesPerSample()) {
  case 1:
    // One-byte samples are stored as u-law; 8-bit linear samples would be
    // taken for u-law data by every reader, so they are refused.
    encoding = code == kFormatUlaw8 ? 1 : 0;
    break;
  case 2:
    encoding = IsFloatCode(code) ? 0 : 3;
    break;
  case 3:
    encoding = IsFloatCode(code) ? 0 : 4;
    break;
  default:
    break;
  }
  const int channels = pattern.GetChannelCount();
  if (encoding == 0 || channels < 1 || channels > 2 || pattern.GetSampleRate() < 1)
    TExceptionThrower::SetAndThrow(UnsupportedForWritingText());
  const int64_t dataSize = frames * pattern.GetBytesPerFrame();
  // Tested before the size is narrowed to the signed 32-bit field. At 4 bytes per frame, 536870911
  // frames still fit and 536870912 do not.
  if (dataSize > 0x7FFFFFFF)
    TExceptionThrower::SetAndThrow(FileTooLargeText());
  uchar header[kWrittenHeaderSize] = {};
  std::memcpy(header, ".snd", 4);
  qToBigEndian<qint32>(qint32(kWrittenHeaderSize), header + 4);
  qToBigEndian<qint32>(qint32(dataSize), header + 8);
  qToBigEndian<qint32>(encoding, header + 12);
  qToBigEndian<qint32>(pattern.GetSampleRate(), header + 16);
  qToBigEndian<qint32>(channels, header + 20);
  // Created only after all checks have passed, so a refused pattern does not touch the disk.
  TFile file(name, TAudioFile::kModeCreate);
  file.Write(header, kWrittenHeaderSize);
  if (!file.Close())
    TExceptionThrower::SetAndThrow(WriteFailedText());
  // The parameter changes from frames to bytes: 100 frames of 4 bytes come back as 432.
  frames = dataSize + kWrittenHeaderSize;
}

bool UpdateAuDataSize(TAudioFile& file, TFile& open, int64_t dataBytes)
{
  open.WaitEndOfCacheWriting();
  // The field is signed: larger data cannot be described.
  if (dataBytes < 0 || dataBytes > 0x7FFFFFFF)
    TExceptionThrower::SetAndThrow(FileTooLargeText());
  uchar bytes[4];
  qToBigEndian<qint32>(qint32(dataBytes), bytes);
  // Overwrites just the four size bytes. A position of 0 or less means none was recorded, and
  // offset 8 is used.
  if (!open.WriteAt(file.GetDataLengthPosition() > 0 ? file.GetDataLengthPosition() : kDataSizePosition,
                    bytes, 4))
    TExceptionThrower::SetAndThrow(WriteFailedText());
  open.WaitEndOfCacheWriting();
  return true;
}
