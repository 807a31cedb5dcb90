// Montage files, and the parts of them that clips, tracks and effect chains
// read themselves: what was read writes back the same; and what a montage
// that was read goes through (its extent, its view painted, a rendering and
// a playback of a few blocks).

#include "engine/montage/TMontageStreamer.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "model/montage/MontageSamplePattern.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TCdTrackInfo.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontageFile.h"
#include "model/montage/TMontageReadingContext.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutexLocker>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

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

TMontageReadOptions Quietly()
{
  TMontageReadOptions options;
  options.askNothing = true;
  options.showMessages = false;
  return options;
}

// What every montage that was read must be: clips with ordered ranges on
// tracks it has, and an extent that leaves room to scroll.
void CheckReadMontage(TMontage& montage)
{
  for (const TClip* clip : montage.Clips()) {
    if (clip->GetPosition().first < 0 || clip->GetPosition().last < clip->GetPosition().first)
      FuzzCheckFailed("a clip was read ending before it starts");
    if (clip->GetSourceRange().first < 0 || clip->GetSourceRange().last < clip->GetSourceRange().first)
      FuzzCheckFailed("a clip was read whose source ends before it starts");
    if (clip->GetTrackIndex() < 0 || clip->GetTrackIndex() >= montage.GetTrackCount())
      FuzzCheckFailed("a clip was read on a track the montage does not have");
  }
  montage.UpdateRangeFromClips();
  const frame_t extent = montage.GetScrollExtent();
  if (extent <= 0 || extent > std::numeric_limits<frame_t>::max() / 4)
    FuzzCheckFailed("the extent of a montage that was read is out of bounds");
  (void)montage.SetCursor(std::numeric_limits<frame_t>::max(), false, false);
}

// A few blocks of the montage from the position, as a rendering or a
// playback pulls them; every sample a number.
void StreamBlocks(TMontage& montage, bool rendering, frame_t from)
{
  constexpr int kBlock = 256;
  constexpr int kBlocks = 4;
  TMontageStreamOptions options;
  options.rendering = rendering;
  std::unique_ptr<TMontageStreamer> streamer;
  {
    QMutexLocker lock(montage.GetMutex());
    streamer = std::make_unique<TMontageStreamer>(montage, options);
  }
  {
    TSampleRangeList& ranges = streamer->GetRangeList();
    QMutexLocker lock(ranges.GetMutex());
    ranges.AddRange(from, from + kBlock * kBlocks - 1);
    ranges.Seek(from, true, true);
  }
  streamer->Prepare();
  const int channels = streamer->GetOutputChannelCount();
  std::vector<std::vector<float>> buffers(size_t(std::max(channels, 0)), std::vector<float>(kBlock));
  std::vector<float*> pointers;
  for (auto& buffer : buffers)
    pointers.push_back(buffer.data());
  for (int block = 0; block < kBlocks && !pointers.empty(); ++block) {
    const int got = streamer->Read(pointers.data(), 0, kBlock, nullptr, {});
    if (got <= 0)
      break;
    for (const auto& buffer : buffers)
      for (int i = 0; i < got; ++i)
        if (!std::isfinite(buffer[size_t(i)]))
          FuzzCheckFailed("a montage that was read streams a sample that is no number");
  }
}

// The montage's view, painted offscreen over the whole montage and at its
// start.
void PaintView(TMontage& montage)
{
  TMontageView view(nullptr, &montage);
  view.resize(640, 360);
  view.show();
  QApplication::processEvents();
  TTrackArea& area = *view.GetTrackArea();
  QImage image(area.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  area.ShowWhole(true);
  area.InvalidateClipImages();
  area.render(&image);
  view.close();
  QApplication::processEvents();
}

} // namespace

void FuzzMontageXmlFile(const uint8_t* data, size_t size)
{
  // The audio file the seeds' clips name, beside the montage.
  static const QString audio = FuzzInputFile("clip.wav", FuzzSmallWaveFile());
  const QString input = FuzzInputFile("input.xml", SealedXmlTaggedStream(FuzzBytes(data, size)));
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(input), Quietly());
  if (!read)
    return;
  CheckReadMontage(*read.Value());
  const TFileName saved(QFileInfo(audio).absolutePath() + QStringLiteral("/from-xml.mon"));
  if (!read.Value()->Save(saved, 1, false).IsOk())
    FuzzCheckFailed("a montage read from its XML form does not save");
  if (!ReadMontageFile(saved, Quietly()))
    FuzzCheckFailed("a montage read from its XML form and saved does not read");
}

void FuzzMontageInUse(const uint8_t* data, size_t size)
{
  static const QString audio = FuzzInputFile("clip.wav", FuzzSmallWaveFile());
  const QString input = FuzzInputFile("in-use.mon", SealedTaggedStream(data, size));
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(input), Quietly());
  if (!read)
    return;
  TMontage& montage = *read.Value();
  CheckReadMontage(montage);
  PaintView(montage);
  StreamBlocks(montage, true, 0);
  const TClip* last = montage.Clips().IsEmpty() ? nullptr : montage.Clips().At(montage.Clips().Count() - 1);
  StreamBlocks(montage, false, last ? last->GetPosition().first : 0);
}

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
