/*
 * Turns a podcast into the bytes of its file and back. Saving builds the whole tagged stream in
 * memory before SaveFileAtomically touches the disk. Loading checks the size, reads the file whole
 * and passes the bytes to ReadPodcastBytes, which tests the stream and its header before it
 * creates a podcast. The failures found on the way come back as a translated TError instead of a
 * podcast.
 */
#include "model/podcast/PodcastFile.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/podcast/TPodcast.h"

#include <QCoreApplication>
#include <QFile>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Podcast", text);
}

// A podcast file holds texts and the names of files, never the audio; a
// larger file is not one of ours and is not read into memory.
constexpr qint64 kMaxPodcastFileBytes = 64 * 1024 * 1024;

// Both texts go in with one arg call, so a file name that itself contains "%2" is not mistaken for
// the place of the cause.
TError FileError(const TFileName& file, const QString& cause, int systemError = 0)
{
  TError error{Tr("The podcast \"%1\" cannot be opened.\n\n%2").arg(file.qString(), cause)};
  error.systemError = systemError;
  return error;
}

} // namespace

QByteArray PodcastFileBytes(const TPodcast& podcast)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kPodcastFileHeader));
  WritePodcastData(podcast, stream);
  stream.CloseWriting();
  return stream.GetAsByteArray();
}

TResult<void> WritePodcastFile(const TPodcast& podcast, const QString& fileName)
{
  if (!SaveFileAtomically(fileName, PodcastFileBytes(podcast)))
    return TError{Tr("The podcast \"%1\" could not be saved.").arg(fileName)};
  return {};
}

TResult<std::unique_ptr<TPodcast>> ReadPodcastFile(const TFileName& file)
{
  QFile input(file.qString());
  if (!input.open(QIODevice::ReadOnly))
    return FileError(file, input.errorString());
  if (input.size() > kMaxPodcastFileBytes)
    return FileError(file, Tr("The file is too large to be a podcast."));
  const QByteArray bytes = input.readAll();
  // readAll also returns the bytes it got before a failure, so only the error state tells a
  // partial read from a complete one.
  if (input.error() != QFileDevice::NoError)
    return FileError(file, input.errorString());
  return ReadPodcastBytes(bytes, file);
}

TResult<std::unique_ptr<TPodcast>> ReadPodcastBytes(const QByteArray& bytes, const TFileName& file)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  if (!stream.IsValid())
    return FileError(file, Tr("The file is damaged or is not a podcast file."));
  if (stream.GetHeaderText() != QLatin1String(kPodcastFileHeader))
    return FileError(file, Tr("The file is not a podcast file."));
  auto podcast = std::make_unique<TPodcast>();
  ReadPodcastData(*podcast, stream);
  return podcast;
}
