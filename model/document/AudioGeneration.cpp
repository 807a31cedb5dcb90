#include "model/document/AudioGeneration.h"

#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TFileNameList.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/TOutputFinishInfo.h"
#include "model/file/TAudioFile.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QTime>

#include <exception>

namespace {

constexpr int kBlockFrames = TSampleBlock::kBlockFrames;
constexpr qint64 kProgressSteps = 999;

// The producer's buffers: channel buffers for plain float audio, else one
// buffer of interleaved frames.
struct TProducerBuffers
{
  explicit TProducerBuffers(const TSamplePattern& pattern)
      : channelBuffers(pattern.GetFormatCode() == kFormatFloat32LE && !pattern.IsInterleaved())
  {
    if (channelBuffers) {
      floats.assign(size_t(pattern.GetChannelCount()), std::vector<float>(kBlockFrames, 0.0f));
      for (std::vector<float>& channel : floats)
        channels.push_back(channel.data());
    } else {
      bytes.resize(size_t(kBlockFrames) * size_t(pattern.GetBytesPerFrame()));
    }
  }

  bool channelBuffers;
  std::vector<std::vector<float>> floats;
  std::vector<float*> channels;
  std::vector<char> bytes;
};

// What the task writes: the produced pattern as 32-bit float channels.
TSamplePattern WriterPattern(const TSamplePattern& produced)
{
  return TSamplePattern(kFormatFloat32LE, produced.GetChannelCount(), false, produced.GetSampleRate());
}

enum class EProduction
{
  kFinished,
  kFailed,
  kCancelled
};

EProduction Produce(const TAudioGeneration& r, TFileOutputTask& task, qint64& written)
{
  TProducerBuffers buffers(r.pattern);
  TScopedProgress bar(kProgressSteps, r.progressText, TScopedProgress::kCanCancel,
                      r.progress ? -1 : TScopedProgress::kDefaultShowDelayMs);
  while (true) {
    double fraction = 0.0;
    const qint64 frames =
        r.producer(r.producerUser, buffers.channelBuffers ? buffers.channels.data() : nullptr,
                   buffers.channelBuffers ? nullptr : buffers.bytes.data(), r.producerValue, &fraction);
    if (r.progress) {
      if (!r.progress(r.progressUser, 0, 0, fraction))
        return EProduction::kCancelled;
    } else {
      bar.Report(qint64(fraction * 1000.0), 1);
      if (bar.IsCancelled())
        return EProduction::kCancelled;
    }
    if (frames == 0)
      return EProduction::kFinished;
    // More than the buffers hold would already have overrun them.
    if (frames < 0 || frames > kBlockFrames)
      return EProduction::kFailed;
    const bool ok = buffers.channelBuffers
                        ? task.Write(buffers.channels.data(), frames)
                        : task.WriteDirect(buffers.bytes.data(), frames, r.pattern.GetFormatCode());
    if (!ok)
      return EProduction::kFailed;
    written += frames;
  }
}

// The written files opened again for the caller; the first that does not
// open answers its error (a temporary one is then removed).
TStatus OpenWritten(const TFileNameList& names, bool temporary,
                    std::vector<std::unique_ptr<TAudioFile>>& opened)
{
  for (const TFileName& name : names) {
    TResult<TAudioFile*> file = TAudioFile::OpenOrDecode(
        {.name = name,
         .frames = -1,
         .origin = temporary ? EAudioFileOrigin::kTemporary : EAudioFileOrigin::kOrdinary,
         .monoOption = false,
         .noDecoding = true});
    if (!file) {
      if (temporary)
        TFile::Delete(name);
      return std::move(file).Error();
    }
    if (temporary)
      file.Value()->SetDeleteOnClose(true);
    opened.emplace_back(file.Value());
  }
  return {};
}

} // namespace

TStatus GenerateAudioToFile(const TAudioGeneration& r)
{
  if (!r.producer || !r.format)
    return TError{};
  const QTime started = QTime::currentTime();
  // What the format takes from its source (its channels, rate or bits)
  // comes from the produced audio.
  TAudioFileFormatConfig format(*r.format);
  format.CompleteFromSamplePattern(r.pattern);
  // The boundary of the generation: what preparing the file or the producer
  // throws becomes the error of the result (the unfinished file goes with
  // the task).
  return ResultOf(r.title, [&]() -> TStatus {
    TFileOutputTask task(false, WriterPattern(r.pattern), format, r.title, nullptr, 0, -1, r.expectedFrames,
                         r.outputFile, nullptr, 0);
    qint64 written = 0;
    const EProduction production = Produce(r, task, written);
    if (production != EProduction::kFinished) {
      const bool cancelled = production == EProduction::kCancelled;
      // A failed write is the task's error; a failed producer is silent.
      TStatus removed = task.Finish(false, nullptr, cancelled);
      if (cancelled)
        return TError::Cancelled();
      return removed ? TStatus(TError{}) : removed;
    }

    const bool commit = written > 0 || r.keepFile;
    TOutputFinishInfo info(started);
    info.undo = true;
    if (r.newDocument) {
      info.placement = TFilePlacement::DefaultValid();
      info.newDocument = true;
      info.postFinish = true;
      info.openResult = true;
    }
    TFileNameList names;
    TStatus finished = task.Finish(commit, &info, false, &names);
    if (!finished)
      return finished;
    if (commit && r.openedFiles)
      if (TStatus opened = OpenWritten(names, r.outputFile.IsEmpty(), *r.openedFiles); !opened)
        return opened;
    return finished;
  });
}
