#include "engine/cd/devo/DevoIsoImageFile.h"

#include "engine/cd/devo/DevoIsoVolume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kChunkBytes = 32 * 2048;

bool IsZero(const uint8_t* bytes, int count)
{
  return std::all_of(bytes, bytes + count, [](uint8_t byte) { return byte == 0; });
}

// The image under a name of its own beside the target until it is whole;
// removed unless committed. An image file is done when it is whole under
// its name, as a copy is: the bytes are not forced to the disk first (a
// recorder's disc is what must be safe, and the caller can sync a file).
class TPartialImage
{
public:
  explicit TPartialImage(const QString& path) : m_path(path), m_file(path + QStringLiteral(".part")) {}
  ~TPartialImage()
  {
    if (!m_committed) {
      m_file.close();
      m_file.remove();
    }
  }

  QFile& File() { return m_file; }

  bool Commit()
  {
    if (!m_file.flush())
      return false;
    m_file.close();
    // An image written over an earlier one keeps its rights.
    if (const QFileInfo earlier(m_path); earlier.exists())
      m_file.setPermissions(earlier.permissions());
    // rename() replaces an earlier image at once: no moment without one.
    if (std::rename(QFile::encodeName(m_file.fileName()).constData(),
                    QFile::encodeName(m_path).constData()) != 0) {
      m_error = QString::fromLocal8Bit(std::strerror(errno));
      return false;
    }
    m_committed = true;
    return true;
  }

  QString ErrorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }

private:
  QString m_path;
  QFile m_file;
  QString m_error;
  bool m_committed = false;
};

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
  TPartialImage partial(imagePath);
  QFile& image = partial.File();
  if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return {EDevoError::kCannotOpenImage,
            QStringLiteral("The ISO image “%1” cannot be written: %2").arg(shown, image.errorString())};
  const qint64 total = volume.Bytes();
  std::vector<uint8_t> chunk(kChunkBytes);
  qint64 done = 0;
  int shownPercentage = -1;
  context.Progress(0, kDevoProgressWrite);
  for (;;) {
    if (context.AbortRequested())
      return {EDevoError::kAborted, QStringLiteral("The writing was cancelled.")};
    const int read = volume.Read(chunk.data(), kChunkBytes);
    if (read < 0)
      return {EDevoError::kImageSourceFailed,
              QStringLiteral("The volume could not be read after %1 bytes.").arg(done)};
    if (read == 0)
      break;
    const bool written = IsZero(chunk.data(), read)
                             ? image.seek(done + read)
                             : image.write(reinterpret_cast<const char*>(chunk.data()), read) == read;
    if (!written)
      return {EDevoError::kDiscNotWritable,
              QStringLiteral("The ISO image “%1” cannot be written: %2").arg(shown, image.errorString())};
    done += read;
    if (const int percentage = total > 0 ? int(done * 100 / total) : 100; percentage != shownPercentage) {
      shownPercentage = percentage;
      context.Progress(percentage, kDevoProgressWrite);
    }
  }
  if (done != total)
    return {EDevoError::kImageSourceFailed,
            QStringLiteral("The volume ended after %1 of its %2 bytes.").arg(done).arg(total)};
  // A volume that ends in zero blocks ends in a hole: the size says the rest.
  if (!image.resize(done) || !partial.Commit())
    return {EDevoError::kDiscNotWritable,
            QStringLiteral("The ISO image “%1” cannot be written: %2").arg(shown, partial.ErrorString())};
  return {};
}
