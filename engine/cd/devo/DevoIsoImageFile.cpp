#include "engine/cd/devo/DevoIsoImageFile.h"

#include "engine/cd/devo/DevoIsoVolume.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace {

constexpr int kChunkBytes = 32 * 2048;

bool IsZero(const uint8_t* bytes, int count)
{
  return std::all_of(bytes, bytes + count, [](uint8_t byte) { return byte == 0; });
}

} // namespace

TDevoFailure WriteDevoIsoImageFile(const TDevoDataSession& session, const QString& imagePath,
                                   const TDevoWorkContext& context)
{
  const QString shown = QDir::toNativeSeparators(imagePath);
  if (imagePath.isEmpty() || QFileInfo(imagePath).isDir())
    return {EDevoError::kBadArgument, QStringLiteral("“%1” is no name for an ISO image file.").arg(shown)};
  TResult<TDevoIsoVolume> made = TDevoIsoVolume::Make(session);
  if (!made)
    return {EDevoError::kBadArgument, made.Error().text};
  TDevoIsoVolume& volume = made.Value();
  QSaveFile image(imagePath);
  if (!image.open(QIODevice::WriteOnly))
    return {EDevoError::kCannotOpenImage,
            QStringLiteral("The ISO image “%1” cannot be written: %2").arg(shown, image.errorString())};
  const qint64 total = volume.Bytes();
  std::vector<uint8_t> chunk(kChunkBytes);
  qint64 done = 0;
  int shownPercentage = -1;
  context.Progress(0, kDevoProgressWrite);
  for (;;) {
    if (context.AbortRequested()) {
      image.cancelWriting();
      return {EDevoError::kAborted, QStringLiteral("The writing was cancelled.")};
    }
    const int read = volume.Read(chunk.data(), kChunkBytes);
    if (read < 0) {
      image.cancelWriting();
      return {EDevoError::kImageSourceFailed,
              QStringLiteral("The volume could not be read after %1 bytes.").arg(done)};
    }
    if (read == 0)
      break;
    const bool written = IsZero(chunk.data(), read)
                             ? image.seek(done + read)
                             : image.write(reinterpret_cast<const char*>(chunk.data()), read) == read;
    if (!written) {
      image.cancelWriting();
      return {EDevoError::kDiscNotWritable,
              QStringLiteral("The ISO image “%1” cannot be written: %2").arg(shown, image.errorString())};
    }
    done += read;
    if (const int percentage = total > 0 ? int(done * 100 / total) : 100; percentage != shownPercentage) {
      shownPercentage = percentage;
      context.Progress(percentage, kDevoProgressWrite);
    }
  }
  if (done != total) {
    image.cancelWriting();
    return {EDevoError::kImageSourceFailed,
            QStringLiteral("The volume ended after %1 of its %2 bytes.").arg(done).arg(total)};
  }
  // A volume that ends in zero blocks ends in a hole: the size says the rest.
  if (!image.resize(done) || !image.commit())
    return {EDevoError::kDiscNotWritable,
            QStringLiteral("The ISO image “%1” cannot be written: %2").arg(shown, image.errorString())};
  return {};
}
