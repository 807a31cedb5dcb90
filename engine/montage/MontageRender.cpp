/*
 * Writes a montage into a file by letting the audio generation pull blocks from a rendering
 * streamer. The streamer is made under the montage lock, gets its range under the lock of its
 * range list, and is prepared before the first read. ProduceBlock is the generation's callback;
 * the streamer and the production record it uses live only until RenderMontageToFile returns.
 */
#include "engine/montage/MontageRender.h"

#include "engine/montage/MontageStreamClips.h"
#include "engine/montage/TMontageStreamer.h"
#include "model/document/AudioGeneration.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

struct TRenderProduction
{
  TMontageStreamer* streamer = nullptr;
  int channels = 0;
  frame_t expected = 0;
  frame_t produced = 0;
};

qint64 ProduceBlock(void* user, float* const* channels, char*, qint64, double* fraction)
{
  auto& production = *static_cast<TRenderProduction*>(user);
  float* buffers[TChainBlock::kMaxChannels] = {};
  for (int c = 0; c < production.channels; ++c)
    buffers[c] = channels[c];
  const int frames = production.streamer->Read(buffers, 0, TSampleBlock::kBlockFrames, nullptr, {});
  if (frames > 0)
    production.produced += frames;
  // Progress is capped, since more frames than expected may come: 1200 of 1000 still gives 1.0.
  if (fraction && production.expected > 0)
    *fraction = std::min(1.0, double(production.produced) / double(production.expected));
  return frames;
}

} // namespace

TStatus RenderMontageToFile(TMontage& montage, const TMontageRenderRequest& request)
{
  if (!request.format)
    return TError{};
  TMontageStreamOptions options;
  options.rendering = true;
  options.bypassPlugins = request.bypassPlugins;
  options.selectedClipsOnly = request.selectedClipsOnly;
  std::unique_ptr<TMontageStreamer> streamer;
  TFrameRange range = request.range;
  {
    QMutexLocker lock(montage.GetMutex());
    // An empty range, such as the default 0 to -1, becomes the whole montage. If the tails end at
    // 0 as well, it stays empty and is refused below, once the lock is released.
    if (range.last < range.first)
      range = TFrameRange(0, GetEndWithTails(montage) - 1);
    options.markRange = range;
    streamer = std::make_unique<TMontageStreamer>(montage, options);
  }
  if (range.last < range.first)
    return TError{QCoreApplication::translate("Audio", "The montage \"%1\" has no audio to render.")
                      .arg(montage.GetTitle())};
  {
    TSampleRangeList& ranges = streamer->GetRangeList();
    QMutexLocker lock(ranges.GetMutex());
    // A TFrameRange includes its last frame, the range list wants the end after it: 0 to 999 goes
    // in as 0 and 1000.
    ranges.AddRange(range.first, range.last + 1);
    ranges.Seek(range.first, true, true);
  }
  streamer->Prepare();

  TRenderProduction production;
  production.streamer = streamer.get();
  production.channels = streamer->GetOutputChannelCount();
  production.expected = range.last - range.first + 1;
  TAudioGeneration generation;
  generation.pattern =
      TSamplePattern(TSampleCollector::kFloatFormat, production.channels, false, montage.GetSampleRate());
  generation.producer = &ProduceBlock;
  generation.producerUser = &production;
  generation.outputFile = request.file;
  generation.format = request.format;
  generation.title = request.title.isEmpty() ? montage.GetTitle() : request.title;
  generation.expectedFrames = production.expected;
  generation.keepFile = true;
  return GenerateAudioToFile(generation);
}
