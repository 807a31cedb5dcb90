// Montage files: what was read saves, reads again and saves the same bytes.

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"
#include "model/montage/TMontageFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray ReadBack(const QString& name)
{
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void FuzzMontageFile(const uint8_t* data, size_t size)
{
  // The audio file the seeds' clips name, beside the montage.
  static const QString audio = FuzzInputFile("clip.wav", FuzzSmallWaveFile());
  const QString input = FuzzInputFile("input.mon", SealedTaggedStream(data, size));
  TMontageReadOptions options;
  options.askNothing = true;
  options.showMessages = false;
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(input), options);
  if (!read)
    return;
  const QString folder = QFileInfo(audio).absolutePath();
  const TFileName first(folder + QStringLiteral("/first.mon"));
  const TFileName second(folder + QStringLiteral("/second.mon"));
  if (!read.Value()->Save(first, 1, false).IsOk())
    FuzzCheckFailed("a montage that was read does not save");
  TResult<std::unique_ptr<TMontage>> again = ReadMontageFile(first, options);
  if (!again)
    FuzzCheckFailed("a saved montage does not read");
  again.Value()->Properties().modificationTime = read.Value()->GetProperties().modificationTime;
  if (!again.Value()->Save(second, 1, false).IsOk() ||
      ReadBack(first.qString()) != ReadBack(second.qString()))
    FuzzCheckFailed("a montage read back saves other bytes");
}
