/*
 * Runs a clip's source range through the time-stretch kit on a background thread and puts the
 * resulting file in the clip's place. StartClipStretching claims the montage, closes it and the
 * source for editing and fills a TClipStretchJob that the thread and the end message share.
 * Transform then pulls audio through ReadForKit and writes the file, and MainLoop posts
 * TMessOnMontageStretchingEnd whatever the outcome. That message applies the file, lifts the locks
 * and disposes of the thread, so a started job depends on it to free the montage.
 * ShiftFocusedClipPitch is the entry that takes its parameters from a preset.
 */
#include "engine/montage/ClipStretching.h"

#include "engine/montage/ClipFileReplacement.h"
#include "engine/montage/MontageStreamClips.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TStretchKit.h"
#include "foundation/core/TAbstractMainThreadVitalMessage.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "framework/appkit/TThreadControllerModel.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/montage/MediaSubstitution.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Both the size of Transform's output buffers and the most that ReadForKit reads in one call.
constexpr int kBlockFrames = 2048;

// The kit pulls the clip's source through this; what the source does not
// deliver is silence.
struct TKitInput
{
  TSampleCollector* collector = nullptr;
  int channels = 0;
};

// The return value is the number of frames delivered, and a read that fails or finds nothing
// becomes 0. A request for 5000 frames gets at most 2048.
long ReadForKit(float** buffers, long frames, void* user)
{
  auto& input = *static_cast<TKitInput*>(user);
  const int count = int(std::min<long>(frames, kBlockFrames));
  const int got = input.collector->Read(buffers, 0, count, nullptr, {});
  if (got <= 0)
    return 0;
  return got;
}

// A name beside the clip's file (else in the temporary folder) after the
// clip, not yet taken.
TFileName NewFileName(const TWave& source, const TClip& clip)
{
  // A source without a folder, as one never saved, sends the result to the temporary folder.
  const QString own = source.GetFileName().GetPath();
  const QDir folder(own.isEmpty() ? QDir::tempPath() : own);
  QString base = TFileName::MakeGoodElementFormat(clip.GetDisplayName(0).trimmed());
  if (base.isEmpty())
    base = QStringLiteral("Clip");
  QString name = folder.filePath(base + QStringLiteral(" (transformed).wav"));
  // Counting starts at 2 because the plain name is the first: "Clip (transformed).wav", then "Clip
  // (transformed 2).wav".
  for (int n = 2; QFileInfo::exists(name); ++n)
    name = folder.filePath(QStringLiteral("%1 (transformed %2).wav").arg(base).arg(n));
  return TFileName(name);
}

// The end of a job on the main thread: the locks go, and a finished file
// becomes the clip's through one step.
class TMessOnMontageStretchingEnd : public TAbstractMainThreadVitalMessage
{
public:
  TMessOnMontageStretchingEnd(std::shared_ptr<TClipStretchJob> job, TMontageStretchingThread* thread)
      : m_job(std::move(job)), m_thread(thread)
  {
  }
  // The source and the montage are reached through QPointers, since either may have been deleted
  // while the thread worked. The montage stays closed for editing until Apply has put the new file
  // in place.
  void Execute() override
  {
    TClipStretchJob& job = *m_job;
    if (TWave* source = job.source.data())
      source->_EnableEdit(true);
    const bool success = !job.failed.load() && !job.cancelled.load();
    // Transform has already committed the file by now, so when Apply fails it has to be removed
    // here. For a failed or stopped job Transform has told the output task not to keep it.
    if (success && !Apply(job)) {
      job.failed.store(true);
      QFile::remove(job.file.qString());
    }
    if (TMontage* montage = job.montage.data()) {
      montage->_EnableEdit(true);
      montage->ClearBeingProcessed();
    }
    TThreadControllerModel::Instance().Unregister(job.controller.data());
    // The message is posted from inside MainLoop, so the thread may still be returning from it. It
    // has to end before its object goes.
    if (m_thread) {
      m_thread->WaitForEnd();
      m_thread->deleteLater();
    }
  }

private:
  static bool Apply(TClipStretchJob& job)
  {
    TMontage* montage = job.montage.data();
    // The clip is looked up by its id because a pointer kept since the start could dangle if the
    // clip was deleted meanwhile.
    TClip* clip = montage ? montage->FindClipById(job.clipId) : nullptr;
    if (!clip)
      return false;
    TResult<TWave*> opened = OpenClipFileDocument(*montage, job.file);
    if (!opened) {
      job.failure = opened.Error().text;
      return false;
    }
    TWave* document = opened.Value();
    TMediaSubstitution substitution;
    substitution.media = TMediaReference(&document->Media(), nullptr);
    substitution.channelMask = document->GetChannelMask();
    // The frames really written, not the length planned: if the kit ends early at 95000 of 96000
    // frames, the clip gets 95000.
    substitution.length = job.written.load();
    substitution.factor = job.params.lengthFactor;
    substitution.kind = job.params.pitch ? ESubstitutionKind::kPitch : ESubstitutionKind::kStretch;
    substitution.detail = job.params.pitch
                              ? Tr("%1 semitones %2 cents").arg(job.params.semitones).arg(job.params.cents)
                              : Tr("Old length %1 New Length %2")
                                    .arg(job.sourceRange.last - job.sourceRange.first + 1)
                                    .arg(job.written.load());
    // A step that was refused, or that changed nothing, leaves the new document without a clip to
    // play it. It is deleted at once instead of staying with its parent, the montage, and before
    // Execute removes the file.
    if (!WasDone(TOp_SubstituteMediaInOneClip::Submit(*montage, *clip, substitution))) {
      delete document;
      return false;
    }
    montage->UpdateRangeFromClips();
    return true;
  }

  std::shared_ptr<TClipStretchJob> m_job;
  TMontageStretchingThread* m_thread;
};

} // namespace

int StretchKitQuality(int quality)
{
  return quality > 3 ? 301 : 300;
}

TMontageStretchingThread::TMontageStretchingThread(std::shared_ptr<TClipStretchJob> job)
    : TThread(QStringLiteral("TMontageStretchingThread")), m_job(std::move(job))
{
}

TMontageStretchingThread::~TMontageStretchingThread()
{
  // MainLoop uses m_job, so the thread must have ended before this class's members are destroyed.
  WaitForEnd();
}

// False means failure only. A job stopped by the user returns true with cancelled set, so MainLoop
// does not mark it as failed as well.
bool TMontageStretchingThread::Transform()
{
  TClipStretchJob& job = *m_job;
  TWave* source = job.source.data();
  // failure is a plain string without a lock. The thread writes it before the end message is
  // posted, and the main thread uses it after that.
  const auto fail = [&](const QString& why) {
    job.failure = why;
    return false;
  };
  if (!source)
    return fail(Tr("The audio file of the clip was closed."));
  if (job.params.engine == 0)
    return fail(Tr("The built-in engine is not available."));
  const int rate = source->GetSampleRate();
  if (rate < 8000)
    return fail(Tr("The sample rate of the clip's file is too low."));
  TFileAccessOptions access;
  access.Init(133, 65536, TFileAccessOptions::kNoLimit, 2);
  TSampleCollector collector(false, source->SampleSource(), TSampleCollector::kFloatFormat, job.channelMask,
                             access);
  // The source range includes its last frame, while the end passed here is one past it: 0 to 47999
  // is measured as 0 to 48000.
  if (collector.MeasurePlayLength(job.sourceRange.first, job.sourceRange.last + 1, false, false,
                                  job.sourceRange.last + 1) <= 0)
    return fail(Tr("The clip holds no audio."));
  // The kit keeps pointers to input and, through it, to the collector. Being declared after both,
  // it is destroyed before them.
  TKitInput input{&collector, job.channels};
  std::unique_ptr<TStretchKit> kit =
      TStretchKit::Create(job.params.kitMode, StretchKitQuality(job.params.quality), job.channels,
                          float(rate), &ReadForKit, &input);
  if (!kit)
    return fail(Tr("The time-stretch engine could not be started."));
  kit->SetProperty(TStretchKit::kTimeFactor, job.params.lengthFactor);
  kit->SetProperty(TStretchKit::kPitchFactor, job.params.pitchRatio);
  // With formants set this cancels the pitch factor: an octave up has pitch 2.0 and formant 0.5.
  // Otherwise it stays at 1.0.
  kit->SetProperty(TStretchKit::kFormantFactor, job.params.formants ? 1.0 / job.params.pitchRatio : 1.0);

  TAudioFileFormatConfig format(source->GetSamplePattern(), true);
  if (job.channels == 1)
    format.SetChannelMode(kChannelModeMonoMix);
  TFileOutputTask task(false, TSamplePattern(TSampleCollector::kFloatFormat, job.channels, false, rate),
                       format, Tr("Transforming clip"), nullptr, 0, job.newLength - 1, job.newLength,
                       job.file, nullptr, 0);
  // The inner vectors are not resized after this, so the pointers taken from them stay valid for
  // the whole loop.
  std::vector<std::vector<float>> buffers(size_t(job.channels), std::vector<float>(kBlockFrames));
  std::vector<float*> pointers;
  for (auto& buffer : buffers)
    pointers.push_back(buffer.data());
  bool ok = true;
  // A length of 5000 goes through as blocks of 2048, 2048 and 904. Stop is looked at once per
  // block, after the pause, so that a stop given during a pause is seen before more is written.
  for (frame_t remaining = job.newLength; remaining > 0 && ok;) {
    job.controller->PauseIfRequired();
    if (job.controller->IsStopRequested()) {
      job.cancelled.store(true);
      break;
    }
    const long frames = kit->Process(pointers.data(), long(std::min<frame_t>(remaining, kBlockFrames)));
    // The kit has no more to give. This is not a failure: the shorter result is kept, and written
    // holds its length.
    if (frames <= 0)
      break;
    if (!task.Write(pointers.data(), frames)) {
      ok = fail(task.WriteError().text);
      break;
    }
    remaining -= frames;
    job.written.fetch_add(frames);
    job.controller->done.store(job.written.load());
  }
  // A stopped or failed job leaves no file of its own behind.
  const bool commit = ok && !job.cancelled.load();
  TStatus finished = task.Finish(commit, nullptr, !commit);
  // An error on finishing counts only for a file meant to be kept; after an earlier failure the
  // first reason stands.
  if (!finished && commit)
    return fail(finished.Error().text);
  return ok;
}

uint TMontageStretchingThread::MainLoop()
{
  if (!Transform())
    m_job->failed.store(true);
  // Posted on success, failure and stop alike, because the locks are lifted only there. The
  // message holds its own share of the job, and nothing of this object is touched afterwards.
  TMainThreadVitalMessageManager::PostOrExecute(new TMessOnMontageStretchingEnd(m_job, this));
  return 0;
}

TResult<QSharedPointer<TAudioQueueController>>
StartClipStretching(TMontage& montage, const TClipStretchParams& params, TClip& clip)
{
  TAbstractMedia* media = clip.GetMediaReference().GetMedia();
  auto* source = media ? qobject_cast<TWave*>(media->GetOwnerDocument()) : nullptr;
  if (clip.GetClipType() != 0 || !source)
    return TError{};
  // This claims the montage, and the end message is what gives it back. The check that returns
  // without starting a job therefore comes before it.
  if (!montage.SetBeingProcessed())
    return TError{Tr("\"%1\" is already being processed.").arg(montage.GetTitle(2))};
  auto job = std::make_shared<TClipStretchJob>();
  job->montage = &montage;
  job->source = source;
  job->clipId = clip.GetId();
  job->params = params;
  job->file = NewFileName(*source, clip);
  job->sourceRange = clip.GetSourceRange();
  job->channelMask = ClipChannelMask(clip) & source->GetChannelMask();
  // At least one channel, so that the kit and the buffers have something to work on even if the
  // two masks share none.
  job->channels = std::max(1, source->CountChannelsInMask(job->channelMask));
  // The range includes both ends, hence the + 1. The product is cut to whole frames: 44101 frames
  // at 1.5 give 66151.
  job->newLength =
      frame_t(double(clip.GetSourceRange().last - clip.GetSourceRange().first + 1) * params.lengthFactor);
  job->controller = MakeAudioQueueController(Tr("Transforming clip"), &montage, montage.GetId(), 2, true);
  job->controller->total.store(job->newLength);
  // The locks and the registration come before the thread runs, since a short job could otherwise
  // reach its end message, which undoes them, first.
  montage._EnableEdit(false);
  source->_EnableEdit(false);
  auto* thread = new TMontageStretchingThread(job);
  job->controller->ConnectToThread(thread);
  TThreadControllerModel::Instance().SmartRegister(job->controller, Tr("Transforming clip"));
  thread->SetupAndRun(QThread::LowPriority);
  return job->controller;
}

TStatus ShiftFocusedClipPitch(TMontage& montage, const QString& presetFile)
{
  TPitchCorrectionConfig preset;
  // A preset menu names its file within the presets' folder.
  if (!(QDir::isAbsolutePath(presetFile) ? preset.Load(presetFile)
                                         : preset.LoadFromRelativeFileName(presetFile)))
    return TError{Tr("The preset \"%1\" cannot be read.").arg(presetFile)};
  // A hand-edited shift beyond the dialog's is refused, as for audio files.
  if (TStatus shift = preset.CheckShift(); !shift)
    return shift;
  TClip* clip = montage.GetFocusedClip();
  // Reached only with a readable preset and an allowed shift, so a bad preset is reported even
  // when no clip has the focus. Having nothing to do counts as success.
  if (!clip || (preset.m_semitones == 0 && preset.m_cents == 0))
    return {};
  TClipStretchParams params;
  params.lengthFactor = 1.0;
  // One semitone and 50 cents give 2^(1.5 / 12) = 1.09, and 12 semitones down give 0.5. The length
  // factor stays at 1, so the clip keeps its duration.
  params.pitchRatio = std::pow(2.0, (preset.m_semitones + preset.m_cents / 100.0) / 12.0);
  params.rhythmAccuracy = preset.m_rhythmAccuracy;
  params.quality = preset.m_quality;
  params.accurateQuality = preset.m_audioQuantize;
  params.formants = preset.m_formants;
  params.semitones = preset.m_semitones;
  params.cents = preset.m_cents;
  params.engine = preset.m_engine;
  params.kitMode = preset.m_mode;
  params.pitch = true;
  TResult<QSharedPointer<TAudioQueueController>> started = StartClipStretching(montage, params, *clip);
  // Success here means only that the job has started; what becomes of it is settled later, in the
  // end message.
  if (!started)
    return std::move(started).Error();
  return {};
}
