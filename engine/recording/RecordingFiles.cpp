/*
 * Works out when a recording has to go on in a new file and what that file is called. The format's
 * size limit and the preset's split setting are both turned into frames, with 0 meaning no limit,
 * and the smaller one wins. The names are built from title, number and attempt, and replacing a
 * file tries further attempts while deletion fails.
 */
#include "engine/recording/RecordingFiles.h"

#include "engine/recording/TRecordConfig.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kWaveType = 3;
constexpr int kAiffType = 4;
constexpr int kSunType = 5;
constexpr qint64 kFrameStep = 65536;
constexpr int kReplaceAttempts = 5;

bool KeepsChannelsApart(int mode)
{
  // The mono modes and the two mono files of a stereo source.
  return (mode >= 1 && mode <= 5) || mode == 7;
}

} // namespace

qint64 MaxFramesPerRecordedFile(const TAudioFileFormatConfig& format, bool namedFile, bool riff64)
{
  if (!namedFile)
    return 0;
  const int type = format.FileType();
  if (type != kAiffType && type != kSunType && !(type == kWaveType && !riff64))
    return 0;
  const int bytes = std::max(1, (format.Bits() + 7) / 8);
  // At 16 bits this gives 1,073,414,143 frames, rounded down to 1,073,348,608, and 536,674,304
  // when the channels are interleaved.
  qint64 frames = kMaxRecordedChannelBytes / bytes;
  frames -= frames % kFrameStep;
  if (!KeepsChannelsApart(format.ChannelMode()))
    frames /= 2;
  return frames;
}

qint64 SplitFramesOfRecording(const TRecordConfig& preset, const TAudioFileFormatConfig& format, int channels,
                              bool namedFile, bool riff64)
{
  const qint64 limit = MaxFramesPerRecordedFile(format, namedFile, riff64);
  if (!namedFile || !preset.splitMode)
    return limit;
  constexpr qint64 kMegabyte = 1024 * 1024;
  qint64 split = 0;
  if (preset.splitBySize) {
    // The lower bounds of 1 keep the division defined and the split above 0, which would mean
    // never.
    const int frameBytes = std::max(1, format.GetSamplePattern(std::max(1, channels)).GetBytesPerFrame());
    split = std::max<qint64>(1, qint64(std::max(1, preset.splitSizeMb)) * kMegabyte / frameBytes);
  } else {
    split = qint64(std::max(1, preset.splitSeconds)) * std::max(1, format.SampleRate());
  }
  // A limit of 0 must not enter the minimum, or it would switch the split off.
  return limit > 0 ? std::min(limit, split) : split;
}

QString NumberedRecordingName(const QString& fullName, bool numbered, int number, int offset, int attempt,
                              const QString& extension)
{
  if (fullName.isEmpty())
    return {};
  QString name = fullName;
  const QFileInfo info(fullName);
  if (numbered) {
    if (!info.suffix().isEmpty())
      name.chop(info.suffix().size() + 1);
    name += QStringLiteral("%1").arg(number + offset, 3, 10, QLatin1Char('0'));
    if (attempt > 0)
      name += QLatin1Char('#') + QString::number(attempt);
  }
  if (!extension.isEmpty()) {
    const QFileInfo named(name);
    if (named.suffix().compare(extension, Qt::CaseInsensitive) != 0) {
      // A numbered name has already lost its extension, so a dot left in it belongs to the title:
      // "My.Song.wav" with number 3 becomes "My.Song003.wav". Without a number, "Take.aif" becomes
      // "Take.wav".
      if (!numbered && !named.suffix().isEmpty())
        name.chop(named.suffix().size() + 1);
      name += QLatin1Char('.') + extension;
    }
  }
  return name;
}

QString ReplacingRecordingName(const QString& fullName, int number, int offset, const QString& extension,
                               const std::function<bool(const QString&)>& removeFile)
{
  QString name;
  for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
    name = NumberedRecordingName(fullName, true, number, offset, attempt, extension);
    if (name.isEmpty() || !QFileInfo::exists(name))
      return name;
    if (removeFile ? removeFile(name) : QFile::remove(name))
      return name;
  }
  // All five deletions failed: the name ends in "#4" before its extension and its file still
  // exists.
  return name;
}
