// Montage files, and the parts of them that clips, tracks and effect chains
// read themselves: what was read writes back the same.

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"
#include "model/montage/MontageSamplePattern.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TCdTrackInfo.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontageFile.h"
#include "model/montage/TMontageReadingContext.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray ReadBack(const QString& name)
{
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a clip, a track and the output read from the stream write; empty
// for the parts that are not there.
QByteArray ReadAndWrite(TTaggedStream::EStreamMode mode, const QByteArray& bytes)
{
  TTaggedInputStream in(mode, bytes);
  TTaggedOutputStream out(mode, QStringLiteral("Fuzz"));
  if (!in.IsValid())
    return QByteArray();
  TMontageReadingContext context;
  TClip clip(nullptr);
  if (clip.RestoreState(in, &context, "clip", 0))
    clip.WriteState(out, nullptr, "clip", 0);
  TAudioTrack track(nullptr, TDspUnit::kTrackChain);
  if (track.RestoreState(in, &context, "track", 0))
    track.WriteState(out, "track", 0);
  TAudioTrack output(nullptr, TDspUnit::kOutputChain);
  if (output.RestoreState(in, &context, "output", 0))
    output.WriteState(out, "output", 0);
  return out.GetAsByteArray();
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
  // The file lists read only the pattern, from any thread.
  TSamplePattern pattern;
  const bool patterned = ReadSamplePatternFromFile(TFileName(input), pattern);
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(input), options);
  if (!read)
    return;
  if (patterned && pattern.GetChannelCount() != read.Value()->GetChannelCount())
    FuzzCheckFailed("the pattern read alone is not the montage's");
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

void FuzzMontageChains(const uint8_t* data, size_t size)
{
  // Sealed: a changed byte reaches the readers instead of failing the
  // stream's integrity word.
  const QByteArray inputs[] = {SealedTaggedStream(data, size), SealedXmlTaggedStream(FuzzBytes(data, size))};
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    const QByteArray written = ReadAndWrite(mode, inputs[mode == TTaggedStream::kXmlMode]);
    if (written.isEmpty())
      continue;
    // What was read once is stored the same way from then on.
    if (ReadAndWrite(mode, written) != written)
      FuzzCheckFailed("a clip or track written from a read one does not write back the same");
  }
}

void FuzzCdTextBlock(const uint8_t* data, size_t size)
{
  const QByteArray block(reinterpret_cast<const char*>(data), int(size));
  const TCdTextInfo info = TCdTextInfo::FromRawBlock(block);
  for (const QString& text : info.texts)
    if (text.size() >= TCdTextInfo::kRawFieldSize)
      FuzzCheckFailed("a CD-Text text runs past its field");
  if (block.size() < TCdTextInfo::kRawBlockSize && !info.IsEmpty())
    FuzzCheckFailed("a short CD-Text block gave texts");
  (void)info.GetSummary(28);
}
