/*
 * Measures a montage in one rendering, with a pass for each stage that has work, and turns the
 * levels into gains. Start copies the preset, lists the stages and launches the job; the job's
 * callbacks and the stream observer then feed blocks to the shared TState, whose PassEnded closes
 * each stage. Gains found in one pass are heard in the later ones, so the order of the stages
 * matters. The master gain is worked out in OnRenderFinished, after the rendering; the outcome is
 * complete only when Finished is emitted for a successful run.
 */
#include "engine/analysis/TMetaNormalizerRun.h"

#include "engine/master/TMasterSection.h"
#include "engine/montage/IClipStreamObserver.h"
#include "engine/montage/MontageRenderStart.h"
#include "engine/render/TAudioQueueController.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

QString Tr(const char* text)
{
  // Qt returns the text itself where this context has no translation for it.
  return QCoreApplication::translate("MetaNormalizer", text);
}

// Each stage with work takes one pass over the montage, in the order in which Start lists them.
enum class EStage
{
  kClips,
  kMontageOutput,
  kMasterSection,
};

// The master section pass hears the montage output stage's change through a
// copy of each block, made in pieces of this many frames.
constexpr int kScratchFrames = 4096;

void AppendStageReport(QStringList& report, const QString& title, double gain, double peak, double loudness)
{
  if (!report.isEmpty())
    report << QString();
  report << QStringLiteral("<b>") + title + QStringLiteral("</b>")
         << FormatGainReportLine(QString(), QString(), gain, peak, loudness);
}

} // namespace

// What the passes measure and decide, shared by the run on the main thread
// and the rendering's elements and readers on the queue's thread, which
// alone touch it while the rendering runs.
struct TMetaNormalizerRun::TState : IClipStreamObserver
{
  QPointer<TMontage> montage;
  TMontageMetaNormalizerConfig run;
  std::vector<EStage> stages;
  int montageRate = 0;
  // Also the index of the pass now running. Atomic because Progress reads it on the main thread
  // while the queue's thread counts.
  std::atomic<int> passesDone{0};
  std::unordered_map<int, TMetaNormalizeUnit> clipUnits;
  // By clip id, filled as the clip pass ends. It is still empty while the clips are measured, so
  // that pass hears them at their own gains.
  std::unordered_map<int, double> pendingGains;
  TMetaNormalizeUnit output;
  TMetaNormalizeUnit master;
  // The montage output stage's change, heard in the master section pass.
  float lastPassGain = -1;
  std::vector<std::vector<float>> scratch;
  std::vector<const float*> scratchPointers;
  TMetaNormalizerOutcome outcome;

  bool InStage(EStage stage) const
  {
    // Once all passes are done the index lies past the list, and no stage is current.
    const int pass = passesDone.load();
    return pass < int(stages.size()) && stages[size_t(pass)] == stage;
  }
  QStringList* Report() { return run.showLog ? &outcome.report : nullptr; }

  float ClipGain(const TClip& clip) const override
  {
    const auto pending = pendingGains.find(clip.GetId());
    // A pending gain of zero or less stands for no change, and the clip keeps its own.
    return pending != pendingGains.end() && pending->second > 0 ? float(pending->second) : clip.GetGain();
  }
  void ClipBlock(const TClip& clip, const float* const* channels, int channelCount, int frames) override
  {
    if (!InStage(EStage::kClips))
      return;
    TMetaNormalizeUnit& unit = clipUnits[clip.GetId()];
    // Set up with the first block, which tells the channel count. A clip that is never heard gets
    // no unit that is set up, and so no gain.
    if (!unit.IsSetUp())
      unit.Setup(montageRate, channelCount, run.clips);
    unit.Measure(channels, frames, true);
  }
  void OutputBlock(const float* const* channels, int channelCount, int frames) override
  {
    if (!InStage(EStage::kMontageOutput))
      return;
    if (!output.IsSetUp())
      output.Setup(montageRate, channelCount, run.montageOutput);
    output.Measure(channels, frames, true);
  }

  void PassStarted(int sampleRate, int channels)
  {
    // Only the master section's unit is set up here, at the rate given for the pass; the others
    // set themselves up at the montage's rate with their first block.
    if (!InStage(EStage::kMasterSection))
      return;
    master.Setup(sampleRate, channels, run.masterSection);
    scratch.assign(size_t(std::max(0, channels)), std::vector<float>(kScratchFrames));
    scratchPointers.assign(scratch.size(), nullptr);
  }
  // What reaches the end of the chain; measured in the master section pass.
  void Analyse(const float* const* channels, int channelCount, int frames)
  {
    if (!InStage(EStage::kMasterSection) || !master.IsSetUp())
      return;
    // No change to hear, so the block is measured as it is, without a copy.
    if (lastPassGain <= 0) {
      master.Measure(channels, frames, true);
      return;
    }
    const int count = std::min(channelCount, int(scratch.size()));
    // A block of 10000 frames goes through in pieces of 4096, 4096 and 1808.
    for (int done = 0; done < frames; done += kScratchFrames) {
      const int n = std::min(kScratchFrames, frames - done);
      for (int c = 0; c < count; ++c) {
        float* to = scratch[size_t(c)].data();
        for (int i = 0; i < n; ++i)
          to[i] = channels[c][done + i] * lastPassGain;
        scratchPointers[size_t(c)] = to;
      }
      master.Measure(scratchPointers.data(), n, true);
    }
  }
  void PassEnded()
  {
    const int pass = passesDone.load();
    if (pass < int(stages.size())) {
      switch (stages[size_t(pass)]) {
      case EStage::kClips:
        FinishClipPass();
        break;
      case EStage::kMontageOutput:
        FinishOutputPass();
        break;
      case EStage::kMasterSection:
        master.Finish();
        break;
      }
    }
    // Counted only after the stage is finished: until then InStage has to see the pass as running,
    // and whoever reads the new count finds the stage's results written.
    passesDone.store(pass + 1);
  }

  void FinishClipPass()
  {
    TMontage* measured = montage.data();
    if (!measured)
      return;
    // Held to the end of the method, as the clips, their names and gains and the focused clip are
    // all read from the montage.
    QMutexLocker lock(measured->GetMutex());
    std::vector<TClipLevels> levels;
    for (const TClip* clip : measured->Clips()) {
      const auto unit = clipUnits.find(clip->GetId());
      if (unit == clipUnits.end())
        continue;
      unit->second.Finish();
      TClipLevels level;
      level.clipId = clip->GetId();
      level.name = clip->GetDisplayName(0);
      level.gain = clip->GetGain();
      level.peak = unit->second.peak;
      level.loudness = unit->second.loudness;
      levels.push_back(level);
    }
    const TClip* focused = measured->GetFocusedClip();
    // Works on the levels in place: the pending gains read below are its result. An id of 0 stands
    // for no focused clip.
    ComputeClipStageGains(levels, run.clips, run.forceEqualLoudness, focused ? focused->GetId() : 0,
                          Report());
    for (const TClipLevels& level : levels)
      pendingGains[level.clipId] = level.pendingGain;
    outcome.clips = std::move(levels);
  }
  void FinishOutputPass()
  {
    TMontage* measured = montage.data();
    if (!measured)
      return;
    output.Finish();
    const float factor = ComputeOutputStageFactor(run.montageOutput, output.peak, output.loudness);
    float current = 1;
    {
      // Locked only while the gain is read; the measured levels belong to this state.
      QMutexLocker lock(measured->GetMutex());
      current = measured->OutputTrack().GetGain();
    }
    // With a current gain of 0.5 and a factor of 1.6 the new gain is 0.8, and the change for the
    // master section pass 0.8 / 0.5 = 1.6. A factor of 1 gives -1, so there is no gain to set and
    // no change to hear.
    outcome.montageGain = factor == 1 ? -1.0f : current * factor;
    // The streamer already applies the current gain: what the stage asks
    // for is the change.
    lastPassGain = outcome.montageGain > 0 && current > 0 ? outcome.montageGain / current : -1.0f;
    if (QStringList* report = Report())
      AppendStageReport(*report, Tr("Audio Montage Output Stage"), factor, output.peak, output.loudness);
  }
};

TMetaNormalizerRun::TMetaNormalizerRun(QObject* parent) : QObject(parent) {}

// The job's callbacks share the state, so a rendering still under way can go on using it after the
// run is gone.
TMetaNormalizerRun::~TMetaNormalizerRun()
{
  // A run given up before its end stops its rendering.
  if (m_job && !m_finished)
    m_job->cancelled.store(true);
}

// The run object is made only after the launch has succeeded; each failure before that comes back
// as an error, with no run to delete.
TResult<TMetaNormalizerRun*>
TMetaNormalizerRun::Start(TMontage& montage, const TMontageMetaNormalizerConfig& preset, QObject* parent)
{
  auto state = std::make_shared<TState>();
  state->run = preset;
  // The pointers lead into the state's own copy, so setting `active` leaves the caller's preset
  // alone. The order of the table becomes the order of the passes.
  const std::pair<TMetaNormalizeStage*, EStage> stages[] = {
      {&state->run.clips, EStage::kClips},
      {&state->run.montageOutput, EStage::kMontageOutput},
      {&state->run.masterSection, EStage::kMasterSection}};
  // A stage with nothing to do costs no pass.
  for (auto [stage, kind] : stages) {
    stage->active = stage->HasWork();
    if (stage->active)
      state->stages.push_back(kind);
  }
  if (state->stages.empty())
    return TError{Tr("The Loudness Meta Normalizer has nothing to do.")};
  state->montage = &montage;
  state->montageRate = montage.GetSampleRate();
  state->outcome.passes = int(state->stages.size());

  TMontageMeasuring measuring;
  measuring.selectedClipsOnly = state->run.onlySelectedClips;
  measuring.bypassPlugins = state->run.excludeEffects;
  measuring.throughMasterSection = state->run.masterSection.active;
  measuring.passes = int(state->stages.size());
  measuring.observer = state;
  TRenderRequest request;
  TResult<TRenderJob> prepared = PrepareMontageMeasuring(request, montage, measuring);
  if (!prepared)
    return std::move(prepared).Error();
  TRenderJob job = prepared.Value();
  job->output = ERenderOutput::kMetaNormalizer;
  // The callbacks capture the shared pointer by value; each keeps the state alive for as long as
  // the job keeps the callback.
  job->analyser = [state](const float* const* channels, int count, int frames) {
    state->Analyse(channels, count, frames);
  };
  job->analysisPassStart = [state](int, int sampleRate, int channels) {
    state->PassStarted(sampleRate, channels);
  };
  job->analysisPassEnd = [state](int) { state->PassEnded(); };
  if (TStatus launched = LaunchMontageRender(request, montage, job); !launched)
    return std::move(launched).Error();
  auto* run = new TMetaNormalizerRun(parent);
  run->m_state = std::move(state);
  run->m_job = job;
  // Queued from the queue's end: connected now, it is not missed.
  connect(job.data(), &TRenderingOpcodes::Finished, run, &TMetaNormalizerRun::OnRenderFinished);
  return run;
}

const TMontageMetaNormalizerConfig& TMetaNormalizerRun::Preset() const
{
  return m_state->run;
}

int TMetaNormalizerRun::PassCount() const
{
  return int(m_state->stages.size());
}

double TMetaNormalizerRun::Progress() const
{
  if (m_finished)
    return 1.0;
  const int passes = PassCount();
  const int done = std::min(m_state->passesDone.load(), passes);
  const double within = done < passes && m_job->controller ? m_job->controller->GetProgress() : 0.0;
  // With three passes, one done and the second half through, this gives (1 + 0.5) / 3 = 0.5.
  return std::clamp((done + within) / std::max(1, passes), 0.0, 1.0);
}

void TMetaNormalizerRun::Cancel()
{
  // Only raises the flag: the result is still set, and Finished emitted, by OnRenderFinished.
  m_job->cancelled.store(true);
}

const TMetaNormalizerOutcome& TMetaNormalizerRun::Outcome() const
{
  return m_state->outcome;
}

void TMetaNormalizerRun::OnRenderFinished(bool success)
{
  if (m_finished)
    return;
  // Set before Finished is emitted, so that a listener sees full progress and deleting the run no
  // longer cancels the job.
  m_finished = true;
  TState& state = *m_state;
  // Success with passes still missing counts as stopped too, since a stage would lack its levels.
  if (!success || int(state.passesDone.load()) < PassCount()) {
    m_result = m_job->Result();
    // A job that reports no error of its own is given one, so that an incomplete measuring never
    // ends with an ok result.
    if (m_result.IsOk())
      m_result = TError{Tr("The measuring of \"%1\" was stopped.").arg(m_job->title)};
    emit Finished();
    return;
  }
  if (state.run.masterSection.active) {
    const TMasterSection* section = TMasterSection::Global();
    TMetaNormalizeUnit& master = state.master;
    // Worked out here rather than in PassEnded, so the section is asked for its largest channel
    // gain after the rendering; without a section, 1.0 takes its place.
    state.outcome.masterGain = ComputeMasterSectionGain(state.run.masterSection, master.peak, master.loudness,
                                                        section ? section->MaxChannelGain() : 1.0);
    // A master gain of zero or less is reported as 1.0, no change.
    if (QStringList* report = state.Report())
      AppendStageReport(*report, Tr("Master Section Output Stage"),
                        state.outcome.masterGain > 0 ? state.outcome.masterGain : 1.0, master.peak,
                        master.loudness);
  }
  m_result = {};
  emit Finished();
}
