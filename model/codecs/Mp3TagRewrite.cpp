#include "model/codecs/Mp3TagRewrite.h"

#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFileName.h"
#include "model/codecs/Id3BlobChunks.h"
#include "model/codecs/MpegAudioAnalysis.h"
#include "model/codecs/MpegAudioStream.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileReplacement.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kCopyBlock = 1 << 20;

TError NotUpdated()
{
  return TError{QCoreApplication::translate(
      "Mp3", "The MP3 file could not be updated. Maybe it is open in another application.")};
}

bool CopyRange(QFile& from, QFile& to, qint64 first, qint64 end)
{
  if (!from.seek(first))
    return false;
  QByteArray block;
  for (qint64 at = first; at < end;) {
    block = from.read(std::min(kCopyBlock, end - at));
    if (block.isEmpty() || to.write(block) != block.size())
      return false;
    at += block.size();
  }
  return true;
}

} // namespace

TStatus RewriteMp3Tags(const TFileName& name, const QByteArray& blob)
{
  const QString path = name.qString();
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly))
    return NotUpdated();
  const qint64 size = source.size();
  if (size < 4)
    return TError{};
  TMpegByteSource bytes;
  bytes.size = size;
  bytes.read = [&source](int64_t position, void* buffer, int32_t length) {
    return source.seek(position) && source.read(static_cast<char*>(buffer), length) == length;
  };
  TAudioFile scratch;
  QList<QByteArray> tags;
  int64_t firstFrame = 0;
  TMpegAudioAnalysis out;
  out.tags = &tags;
  out.firstFrame = &firstFrame;
  bool described = false;
  if (!ResultOf(QString(), [&] { described = AnalyzeMpegAudio(scratch, bytes, true, 0, 0, out); }))
    return NotUpdated();
  if (!described)
    return TError{}; // no MPEG audio: nothing to put tags around
  // The ID3v2 tags the analysis found lie one after the other from the
  // start; bytes between them and the first frame stay.
  qint64 audioStart = 0;
  for (const QByteArray& tag : tags) {
    if (tag.startsWith("TAG") || audioStart + tag.size() > firstFrame || !source.seek(audioStart) ||
        source.read(tag.size()) != tag)
      break;
    audioStart += tag.size();
  }
  qint64 audioEnd = size;
  if (size - 128 >= firstFrame && source.seek(size - 128) && source.read(3) == "TAG")
    audioEnd = size - 128;

  // A file its owner made read-only stays as it is, also for the super-user.
  if (!QFileInfo(path).isWritable() || !(QFile::permissions(path) & QFileDevice::WriteOwner))
    return NotUpdated();
  TFileReplacement replacement;
  const TStatus written = ResultOf(NotUpdated().text, [&] {
    const TFileName temporary = replacement.NewWrittenFile(name);
    QFile target(temporary.qString());
    // Only whole tags go around the frames: a damaged chunk would make
    // readers take tag bytes for audio.
    const FIO_TBytes tags{const_cast<char*>(blob.constData()), int32_t(blob.size())};
    const QByteArray id3v2 = Id3v2TagsOfBlob(tags);
    const QByteArray id3v1 = Id3v1TagOfBlob(tags);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(id3v2) != id3v2.size() ||
        !CopyRange(source, target, audioStart, audioEnd) || target.write(id3v1) != id3v1.size() ||
        !target.flush() || !target.setPermissions(QFile::permissions(path)))
      TExceptionThrower::SetAndThrow(NotUpdated().text);
    target.close();
    source.close();
    replacement.Replace(temporary, name);
    replacement.Commit();
  });
  if (!written)
    replacement.Restore(); // the old file keeps its name, whole
  return written;
}
