/*
 * Implements the two ends of a rendering queue: one element reads the job's source, the other
 * trims, mixes and writes what the chain between them delivers. Each pass goes from
 * OnStartProcessing through the blocks to OnPassEnd, and each element counts the passes by itself,
 * so the two counts have to stay in step. The reader adds silence after the source to push out
 * delayed frames, and the writer drops the same delay at the start. The writer keeps its first
 * failure and hands the outcome to the job through SetFinished.
 */
#include "engine/render/RenderElements.h"

#include "engine/render/RenderElementFactory.h"
#include "engine/render/RenderQueueMessages.h"
#include "engine/render/RenderedMarkers.h"
#include "engine/render/TCdrRingBufferOutputPlugIn.h"
#include "engine/render/TNilOutputPlugIn.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TResult.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginFactories.h"
#include "foundation/core/TException.h"
#include "foundation/core/UsersFileError.h"
#include "foundation/dsp/SincResampler.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/TOutputFinishInfo.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/EChannelMode.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Also the answer of both elements when a pass could not be started, not only when the source has
// run out.
constexpr int kAnswerEndOfPass = -1;
constexpr int kAnswerStopped = -1018;
constexpr int kAnswerFailed = -1019;
constexpr int kAnswerWrongRate = 1022;

} // namespace

// Created once and shared: the registration and the element's constructor use the same reference,
// so an element carries the reference its factory is registered under.
const TPluginRef& RenderInputRef()
{
  static const TPluginRef ref = TPluginRef::Create(QStringLiteral("File Reader"), kPluginTypeQueueNode);
  return ref;
}

const TPluginRef& RenderOutputRef()
{
  static const TPluginRef ref = TPluginRef::Create(QStringLiteral("File Writer"), kPluginTypeQueueNode);
  return ref;
}

void RegisterRenderElements(TAudioEngine& engine)
{
  engine.AddInternalPlugIn(RenderInputRef(), QString(), QString(), FactoriesOf<TOfflineInputPlugin>());
  engine.AddInternalPlugIn(RenderOutputRef(), QString(), QString(), FactoriesOf<TAudioFileOutputPlugin>());
  engine.AddInternalPlugIn(CdrRingBufferRef(), QString(), QString(),
                           FactoriesOf<TCdrRingBufferOutputPlugIn>());
  engine.AddInternalPlugIn(NilOutputRef(), QString(), QString(), FactoriesOf<TNilOutputPlugIn>());
  engine.AddInternalPlugIn(MonMetaNormOutputRef(), QString(), QString(),
                           FactoriesOf<TMontageMetaNormalizerOutputPlugIn>());
}

// --- input ---

TOfflineInputPlugin::TOfflineInputPlugin(CBQueueDispatcher callback, void* userData, TRenderJob job)
    : TAbstractAudioQueueElement(callback, userData, 0), m_job(std::move(job))
{
  SetPluginRef(RenderInputRef());
}

TOfflineInputPlugin::~TOfflineInputPlugin() = default;

int TOfflineInputPlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved,
                                         qint32& flags)
{
  // The source's format, whatever the chain offers.
  TAudioObject* source = m_job->SourceDocument();
  if (!source)
    return kAnswerFailed;
  // The values go out to the queue and are kept as well, because OnFormatChange answers with the
  // kept ones.
  m_sampleRate = sampleRate = source->GetSampleRate();
  m_inputChannels = m_outputChannels = channels = m_job->SourceChannelCount();
  reserved = 0;
  flags = channels < 3 ? 16 : 0;
  return 0;
}

// Ignores the offered format and repeats what OnInsertElement settled, so that call has to come
// first.
int TOfflineInputPlugin::OnFormatChange(int, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                                        qint32&)
{
  outputChannels = m_outputChannels;
  sampleRate = m_sampleRate;
  reserved = 0;
  return 0;
}

int TOfflineInputPlugin::OnStartProcessing(const TAudioQueueContext*, int)
{
  m_framesRead = 0;
  m_padding = -1;
  m_reader.reset();
  // A source that cannot be made ends the pass; the job tells why.
  if (!ResultOf(QString(), [this] {
        // The length is filled in while the source is made, which is why the controller's total is
        // stored only afterwards; total and done start afresh with each pass.
        frame_t length = 0;
        m_reader =
            m_job->CreateRenderSource(m_passIndex, length, nullptr, m_job->runSettings.queuePriority == 2);
        if (TAudioQueueController* controller = m_job->controller.data()) {
          controller->total.store(length);
          controller->done.store(0);
        }
      })) {
    m_reader.reset();
    return kAnswerEndOfPass;
  }
  return 0;
}

int TOfflineInputPlugin::Process(TAudioBlockBuffer& block, int)
{
  // A stop is latched in m_failed, so every later call answers the same.
  if (m_failed || m_job->IsStopRequested()) {
    m_failed = true;
    return kAnswerStopped;
  }
  if (!m_reader)
    return kAnswerFailed;
  // An exception from the reader becomes -1 here and is then handled like a failed read instead of
  // leaving the queue's callback.
  int k = ResultOf(QString(), [&] {
            return m_reader->Read(block.Work(), 0, block.frames, nullptr, {});
          }).ValueOr(-1);
  if (k < 0)
    return kAnswerFailed;
  // No more frames means the source is used up, and silence follows for as long as the chain's
  // delay. With a delay of 1200 and blocks of 512 the calls deliver 512, 512 and 176 frames, and
  // the next one ends the pass. The silence is not added to the controller's done count, which is
  // measured against the source's length.
  if (k == 0) {
    if (m_padding < 0)
      m_padding = ChainDelayAtInput();
    if (m_padding == 0)
      return kAnswerEndOfPass;
    k = int(std::min<qint64>(block.frames, m_padding));
    m_padding -= k;
    for (int c = 0; c < m_outputChannels; ++c)
      std::fill_n(block.Work()[c], k, 0.f);
    block.SetLength(k);
    return k;
  }
  block.SetLength(k);
  m_framesRead += k;
  if (TAudioQueueController* controller = m_job->controller.data())
    controller->done.fetch_add(k);
  return k;
}

qint64 TOfflineInputPlugin::ChainDelayAtInput()
{
  // The queue counts the delay at its output's rate; a resampler in the
  // chain makes that another number of frames here.
  const qint64 delay = std::max<qint64>(0, CallHost(kHostGetLatency));
  TChainLatency chain;
  // Without a usable factor from the host the delay is taken as it is, as if no element changed
  // the rate.
  if (delay == 0 || !CallHost(kHostGetChainLatency, &chain) || chain.rateFactor <= 0)
    return delay;
  // Rounded up, since a frame too few would leave the end of the source inside the chain: 1000
  // frames with a factor of 0.91875 make 918.75, so 919 are sent.
  return qint64(std::ceil(double(delay) * chain.rateFactor));
}

// The reader moves on to the next pass here and not in OnPassEnd; the next OnStartProcessing makes
// its source from the new index.
int TOfflineInputPlugin::OnStopProcessing(FnCollectFlushedSamples, void*)
{
  ++m_passIndex;
  return 0;
}

int TOfflineInputPlugin::OnPassEnd(int lastPass)
{
  if (lastPass)
    m_reader.reset();
  return 0;
}

// --- output ---

TAudioFileOutputPlugin::TAudioFileOutputPlugin(CBQueueDispatcher callback, void* userData, TRenderJob job)
    : TAbstractAudioQueueElement(callback, userData, 0), m_job(std::move(job))
{
  SetPluginRef(RenderOutputRef());
}

TAudioFileOutputPlugin::~TAudioFileOutputPlugin()
{
  // m_ended is set wherever the job has already been given its outcome, so this path covers the
  // queues that were torn down earlier.
  if (m_ended)
    return;
  // Stopped, failed or cancelled before the last pass ended.
  FinishPass(false);
  // A failure recorded before takes precedence over the cancelled or stopped message.
  if (!m_failed)
    m_error = m_job->IsStopRequested()
                  ? TError::Cancelled()
                  : TError{QCoreApplication::translate("Render", "The rendering was stopped.")};
  m_job->SetFinished(m_error, {});
}

int TAudioFileOutputPlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  // The files take the rate the chain delivers: a resampler before the
  // writer makes them at its rate.
  m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  reserved = 0;
  // A required rate of 0 accepts whatever the chain delivers; with 44100 required and 48000
  // delivered the insertion is refused.
  return m_job->requiredSampleRate > 0 && m_job->requiredSampleRate != sampleRate ? kAnswerWrongRate : 0;
}

// Only checks and never adapts: the tasks' sample pattern and the pass limit are built from the
// rate and channels of the insertion, so a change of either is refused.
int TAudioFileOutputPlugin::OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate,
                                           qint32& reserved, qint32&)
{
  if (sampleRate != m_sampleRate)
    return 1001;
  if (inputChannels != m_inputChannels)
    return 1002;
  outputChannels = m_inputChannels;
  reserved = 0;
  return 0;
}

int TAudioFileOutputPlugin::OnStartProcessing(const TAudioQueueContext*, int)
{
  if (!m_startTold) {
    m_startTold = true;
    TMainThreadVitalMessageManager::PostOrExecute(new TMessOnStartOfBackgroundQueue(m_job));
  }
  // Several regions in place go into one task, which the first pass makes.
  const bool regions = TInPlaceRegionResults::Applies(*m_job);
  // For regions in place the task of the first pass survives here, and since m_tasks is then not
  // empty StartInPlace is not called again.
  if (!regions || m_passIndex == 0) {
    m_tasks.clear();
    m_regionResults.Reset();
  }
  m_passCap = TInPlaceRegionResults::PassCap(*m_job, m_passIndex);
  m_following.reset();
  // The result's step tells how long the work took from here.
  if (!regions || m_passIndex == 0)
    m_started = QTime::currentTime();
  // The range is half open: `to` is the first frame after it, hence the `to - 1` wherever a last
  // frame is wanted.
  const auto [from, to] = m_job->PassRange(m_passIndex);
  m_framesReceived = 0;
  // Left open until the first block of the pass, when WriteInsidePass asks the host for the delay.
  m_framesToSkip = -1;
  // The range lasts as long at the chain's output rate.
  TChainLatency chain;
  CallHost(kHostGetChainLatency, &chain);
  // An input rate that is not positive counts as no resampling, so the source is taken to run at
  // the writer's rate.
  const int sourceRate = chain.inputRate > 0 ? int(std::lround(chain.inputRate)) : m_sampleRate;
  m_sourceRate = sourceRate;
  // A range of 441000 frames read at 44100 Hz gives a limit of 480000 frames at 48000 Hz.
  m_passLimit = TSincResampler::OutputLength(to - from, sourceRate, m_sampleRate);
  m_shifted.assign(size_t(m_inputChannels), nullptr);
  const TSamplePattern pattern(kFormatFloat32LE, m_inputChannels, false, m_sampleRate);
  // Declared outside the lambda so that the name of the output being made is still known after an
  // exception; in place it stays empty.
  TFileName name;
  // A lambda takes a structured binding's names by an initialised capture.
  if (TStatus started =
          ResultOf(QString(),
                   [&, from = from, to = to] {
                     if (m_job->inPlace && m_tasks.empty())
                       StartInPlace(from, to);
                     if (m_job->inPlace) {
                       const bool fades = m_job->crossfadeAtStart || m_job->crossfadeAtEnd;
                       // The fade time becomes frames at the output rate, 20 ms at 48000 Hz making
                       // 960; the product is taken in 64 bits because a long fade would overflow
                       // an int. Without a crossfade at either edge the length is 0.
                       m_crossfade.Prepare(*m_job, from, to,
                                           fades ? int(qint64(m_sampleRate) * m_job->fadeTimeMs / 1000) : 0);
                     }
                     for (size_t f = 0; f < m_job->formats.size() && !m_job->inPlace; ++f) {
                       name = m_job->OutputFileName(m_passIndex, int(f));
                       m_tasks.push_back(std::make_unique<TFileOutputTask>(
                           false, pattern, FormatAtOutputRate(m_job->formats[f]), m_job->title, nullptr, from,
                           to - 1, m_passLimit, name, nullptr, 0,
                           TOutputTextVariables{m_job->PassCdVariables(m_passIndex), m_job->sourceFileName}));
                       if (m_job->createPeakFile)
                         m_tasks.back()->MakePeakFile();
                     }
                   });
      !started) {
    TError error = std::move(started).Error();
    // The user learns which output it was, whatever failed.
    if (!name.IsEmpty() && !error.text.contains(name.GetTitleQ(true)))
      error.text = CouldNotSaveText(name) + QStringLiteral("\n\n") + error.text;
    // Recorded before FinishPass, which then removes the tasks already made; m_ended afterwards
    // keeps the destructor from reporting to the job again.
    Fail(error);
    // The files of the pass's other formats go too; the start tells why.
    FinishPass(false);
    m_ended = true;
    m_job->SetFinished(m_error, {});
    return kAnswerEndOfPass;
  }
  return 0;
}

// Mixes into the block in place. The inner result has three outcomes: an error fails the
// rendering, false means that the document ends with the range and nothing needs adding, and true
// means the buffers hold audio to add.
bool TAudioFileOutputPlugin::AddFollowingAudio(float* const* channels, int offset, int frames)
{
  // A tail rings on over the audio that follows the range, and over silence
  // past the document's end.
  // Whether there is audio that follows; what fails is told by the job.
  const TResult<bool> follows =
      ResultOf(QCoreApplication::translate("Render", "The audio source could not be read."), [&] {
        // Made at the first tail block of a pass and kept for the next ones, so each block goes on
        // reading where the previous one stopped.
        if (!m_following) {
          const auto [from, to] = m_job->PassRange(m_passIndex);
          TAudioObject* source = m_job->SourceDocument();
          const frame_t length = source ? source->GetLength() : to;
          if (to >= length)
            return false;
          m_following = m_job->CreateRangeReader(to, length);
          m_followingBuffers.assign(size_t(m_job->SourceChannelCount()), {});
        }
        std::vector<float*> pointers;
        for (std::vector<float>& buffer : m_followingBuffers) {
          // Zeroed for each block, so whatever a short read leaves unfilled is mixed as silence.
          buffer.assign(size_t(frames), 0.f);
          pointers.push_back(buffer.data());
        }
        // A read may deliver less than asked for, so it is repeated until the block is full or the
        // source ends.
        for (int done = 0; done < frames;) {
          const int k = m_following->Read(pointers.data(), done, frames - done, nullptr, {});
          if (k < 0)
            throw TException(QCoreApplication::translate("Render", "The audio source could not be read."));
          if (k == 0)
            break;
          done += k;
        }
        return true;
      });
  if (!follows) {
    Fail(follows.Error());
    return false;
  }
  if (!follows.Value())
    return true;
  for (size_t j = 0; j < m_followingBuffers.size() && m_outputChannels > 0; ++j) {
    // Source channels beyond the output's last one are added to that last one: with a stereo
    // source and a mono output both go into channel 0.
    float* out = channels[std::min(int(j), m_outputChannels - 1)] + offset;
    const float* in = m_followingBuffers[j].data();
    for (int i = 0; i < frames; ++i)
      out[i] += in[i];
  }
  return true;
}

// Reports failure by throwing, which the ResultOf around the call in OnStartProcessing turns into
// the pass's error.
void TAudioFileOutputPlugin::StartInPlace(frame_t from, frame_t to)
{
  TWave* wave = m_job->inPlaceDocument.data();
  if (!wave)
    throw TException(QCoreApplication::translate("Render", "The audio source of the rendering was closed."));
  // The result takes the document's own format, so that nothing around the
  // range changes but its audio.
  TAudioFileFormatConfig format(wave->GetSamplePattern(), true);
  if (m_inputChannels == 1)
    format.SetChannelMode(kChannelModeMonoMix);
  const TSamplePattern writer(TSampleCollector::kFloatFormat, m_inputChannels, true, m_sampleRate);
  const QString step =
      m_job->undoName.isEmpty() ? QCoreApplication::translate("Render", "Render") : m_job->undoName;
  // Several regions: one file of unknown length over all of them.
  const bool regions = TInPlaceRegionResults::Applies(*m_job);
  // A region's end is its last frame, unlike `to`, so it needs no subtraction. The span covers all
  // regions only when the ranges are in ascending order.
  const frame_t first = regions ? m_job->ranges.front().start : from;
  const frame_t last = regions ? m_job->ranges.back().end : to - 1;
  auto task = std::make_unique<TFileOutputTask>(
      false, writer, format, step, wave, first, last, regions ? 0 : to - from, TFileName(), nullptr, 0,
      TOutputTextVariables{m_job->cdVariables, m_job->sourceFileName});
  // Limited to channels the document really has, whatever the job's mask asks for.
  task->SetTargetChannels(m_job->channelMask & wave->GetChannelMask());
  m_tasks.push_back(std::move(task));
}

void TAudioFileOutputPlugin::ReplaceTheTailsSpan(TFileOutputTask& task, TOutputFinishInfo& info) const
{
  // The tail was mixed over the audio that follows the range, which it now
  // replaces, and runs on past the document's end when that comes first:
  // nothing moves, so the markers stay where they are.
  const auto [from, to] = m_job->PassRange(m_passIndex);
  const frame_t written = task.GetFirstSubTaskLength();
  // Without a tail past the range the finish mode set by FinishPass stays as it is.
  if (written <= to - from)
    return;
  const TAudioObject* source = m_job->SourceDocument();
  // Never below `to`, so a missing or shorter source cannot pull the end back inside the range.
  const frame_t length = std::max(source ? source->GetLength() : to, to);
  // For a range from 1000 to 2000 in a document of 2500 frames, 1700 written frames would reach
  // 2700; the replaced span is cut at the document's end and its last frame is 2499.
  task.SetRangeEnd(std::min(from + written, length) - 1);
  info.finishMode = TOutputFinishInfo::kMarkersStay;
}

TAudioFileFormatConfig TAudioFileOutputPlugin::FormatAtOutputRate(const TAudioFileFormatConfig& format) const
{
  // A format that follows the source follows what the chain made of it.
  TAudioFileFormatConfig atRate = format;
  // A format that names a rate of its own keeps it.
  if (atRate.KeepRate() || atRate.SampleRate() == 0)
    atRate.SetSampleRate(m_sampleRate);
  return atRate;
}

bool TAudioFileOutputPlugin::WriteToAllTasks(float* const* channels, int frames)
{
  // The first failure stops the loop, leaving later tasks without this block; that does no harm,
  // as the failed pass is not committed for any of them.
  for (const auto& task : m_tasks) {
    if (!task->Write(channels, frames)) {
      Fail(task->WriteError());
      return false;
    }
  }
  return true;
}

// Positions count the chain's frames since the start of the pass, the delay included. With a delay
// of 100, a limit of 1000 and ordinary blocks of 512, the first block writes 412 frames, the
// second 512 and the third 76, which makes 1000.
int TAudioFileOutputPlugin::WriteInsidePass(TAudioBlockBuffer& block, bool final)
{
  const int n = block.frames;
  if (n <= 0)
    return kAnswerEndOfPass;
  if (m_framesToSkip < 0)
    m_framesToSkip = std::max<qint64>(0, CallHost(kHostGetLatency));
  const qint64 first = m_framesReceived;
  m_framesReceived += n;
  const qint64 from = std::max(first, m_framesToSkip);
  // Past the range come only the effect tails that elements inject at the
  // end, unless the job ignores them.
  const bool echo = !m_job->noReverbTail;
  const qint64 rangeEnd = m_framesToSkip + m_passLimit;
  // Only an injected block may go past the range, and the cap below holds for its tail too.
  qint64 to = final && echo ? m_framesReceived : std::min(m_framesReceived, rangeEnd);
  if (m_passCap >= 0)
    to = std::min(to, m_framesToSkip + m_passCap);
  // The whole block falls into the dropped delay or past the output; it is still answered as
  // consumed so that the queue goes on.
  if (to <= from)
    return n;
  const int skip = int(from - first);
  float** work = block.Work();
  // Moves the channel pointers instead of the samples, in an array of its own so that the block's
  // pointers stay untouched.
  if (skip != 0) {
    for (size_t c = 0; c < m_shifted.size(); ++c)
      m_shifted[c] = work[c] + skip;
    work = m_shifted.data();
  }
  // The crossfade counts from the start of the range, so the delay is taken off the position.
  m_crossfade.Apply(work, m_inputChannels, from - m_framesToSkip, int(to - from));
  // Only the part past the range gets the following audio: for frames 1000 to 1500 with the range
  // ending at 1100 the offset is 100 and the length 400.
  if (to > rangeEnd &&
      !AddFollowingAudio(work, int(std::max(from, rangeEnd) - from), int(to - std::max(from, rangeEnd))))
    return kAnswerFailed;
  return WriteToAllTasks(work, int(to - from)) ? n : kAnswerFailed;
}

int TAudioFileOutputPlugin::Process(TAudioBlockBuffer& block, int)
{
  return WriteInsidePass(block, false);
}

int TAudioFileOutputPlugin::ProcessFinal(TAudioBlockBuffer& block)
{
  return WriteInsidePass(block, true);
}

int TAudioFileOutputPlugin::OnPassEnd(int lastPass)
{
  // Comes before the index moves on, because the output names and the range are looked up by
  // m_passIndex. Finishing the files can itself fail, so m_failed is tested only afterwards.
  FinishPass(!m_failed);
  ++m_passIndex;
  if (m_failed) {
    m_ended = true;
    m_job->SetFinished(m_error, {});
    return -1;
  }
  if (lastPass) {
    m_ended = true;
    m_job->SetFinished({}, m_written);
  }
  return 0;
}

// The last region is added to the results as well but answers false, so that FinishPass goes on
// and completes the task. A failed or cancelled pass also answers false, and the task is then
// discarded.
bool TAudioFileOutputPlugin::KeepTaskForNextRegion(bool commit)
{
  if (!TInPlaceRegionResults::Applies(*m_job) || m_tasks.empty() || !commit || m_failed)
    return false;
  const auto [from, to] = m_job->PassRange(m_passIndex);
  const bool last = m_passIndex + 1 >= m_job->GetPassCount();
  const TAudioObject* source = m_job->SourceDocument();
  m_regionResults.AddPass(from, to, m_tasks.front()->GetFirstSubTaskLength(), last,
                          source ? source->GetLength() : to);
  return !last;
}

void TAudioFileOutputPlugin::FinishPass(bool commit)
{
  if (KeepTaskForNextRegion(commit))
    return;
  TRenderedMarkers copied;
  // In place the document has its markers already, so only separate files get copies.
  if (commit && !m_failed && m_job->markers && !m_job->inPlace) {
    const auto [from, to] = m_job->PassRange(m_passIndex);
    copied = MarkersOfRenderedRange(*m_job->markers, from, to, m_sourceRate, m_sampleRate);
  }
  for (size_t f = 0; f < m_tasks.size(); ++f) {
    TFileNameList names;
    std::unique_ptr<TOutputFinishInfo> info;
    // An unnamed result lives in a temporary file only its new document
    // knows (and deletes when it closes): it is handed over as a document,
    // not as a name to open.
    const bool unnamed = !m_job->inPlace && m_job->OutputFileName(m_passIndex, int(f)).IsEmpty();
    // A finish info is made only where there is something to tell; a named file without copied
    // markers is finished with a null one.
    if (m_job->inPlace) {
      // In place the result goes into the document as one undoable step.
      info = std::make_unique<TOutputFinishInfo>(m_started);
      info->undo = true;
      info->finishMode = TOutputFinishInfo::kKeepMarkers;
      info->postFinish = true;
      info->openResult = true;
      if (TInPlaceRegionResults::Applies(*m_job)) {
        // Each region's piece keeps the markers where they are, as one
        // range's tail does.
        info->replacements = m_regionResults.Results();
        info->finishMode = TOutputFinishInfo::kMarkersStay;
      } else if (commit && !m_failed) {
        ReplaceTheTailsSpan(*m_tasks[f], *info);
      }
    } else if (unnamed) {
      info = std::make_unique<TOutputFinishInfo>(m_started);
      info->newDocument = true;
      info->placement = TFilePlacement::DefaultValid();
      info->postFinish = true;
      info->openResult = true;
      info->masterSectionMode = m_job->resultUsesMasterSection ? 1 : 0;
    }
    if (copied.markers) {
      if (!info)
        info = std::make_unique<TOutputFinishInfo>(m_started);
      info->markers = std::make_unique<TWaveMarkerSequence>(*copied.markers);
      info->finishMode = copied.scaled ? TOutputFinishInfo::kKeepMarkers : TOutputFinishInfo::kMarkersByRate;
    }
    // Once one format fails here m_failed is set, so the formats after it are not committed
    // either.
    const TStatus finished = m_tasks[f]->Finish(commit && !m_failed, info.get(), !commit, &names);
    if (!finished && commit)
      Fail(finished.Error());
    else if (commit && !m_failed && !m_job->inPlace && !unnamed)
      m_written.append(names);
    // A cue sheet describes the one file of a single output format.
    if (finished && commit && !m_failed && !unnamed && m_job->writeCdImageSheet && m_tasks.size() == 1)
      WriteCdImageSheet(int(f));
  }
  m_tasks.clear();
}

void TAudioFileOutputPlugin::WriteCdImageSheet(int format)
{
  const TFileName image = m_job->OutputFileName(m_passIndex, format);
  // Without a named file on disk there is nothing for a sheet to describe, which is not treated as
  // an error.
  if (image.IsEmpty() || !QFileInfo::exists(image.qString()))
    return;
  const frame_t from = m_job->PassRange(m_passIndex).first;
  const bool headerless =
      format < int(m_job->formats.size()) && m_job->formats[size_t(format)].FileType() == kFileTypeRawLE;
  // The audio file is finished by now, so a failing sheet does not take it back, but OnPassEnd
  // then ends the job with this error.
  if (TStatus written = m_job->writeCdImageSheet(image, -from, headerless); !written)
    Fail(written.Error());
}

// Only records the error; the job hears of it from OnPassEnd, from the failed start or from the
// destructor.
void TAudioFileOutputPlugin::Fail(const TError& error)
{
  if (m_failed)
    return;
  m_failed = true;
  m_error = error;
}
