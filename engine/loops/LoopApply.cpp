/*
 * Runs a loop tool's processing on the host's document between the progress begin and end
 * requests, within one undo step. ApplyLoopTweaker and ApplyLoopUniformizer turn their settings
 * into a TLoopApplyStep whose process function does the audio work, and RunLoopApply supplies the
 * order around it: unprocessed audio first, then context, progress, undo scope, processing and
 * commit.
 */
#include "engine/loops/LoopApply.h"

#include "engine/loops/TLoopTunerPlugIn.h"
#include "foundation/core/TResult.h"
#include "model/document/TWave.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"

#include <QCoreApplication>

namespace {

// Raised for the duration of the Apply: the changes the processing makes
// reach the dialog while it runs and must not release the copy.
class TBusy
{
public:
  explicit TBusy(int* counter) : m_counter(counter)
  {
    if (m_counter)
      ++*m_counter;
  }
  // Runs during unwinding too, so a throw in the processing still lowers the counter.
  ~TBusy()
  {
    if (m_counter)
      --*m_counter;
  }

private:
  int* m_counter;
};

} // namespace

QString LoopUniformizerUndoName()
{
  return QCoreApplication::translate("Audio", "Loop Tone Uniformizer");
}

bool RunLoopApply(TLoopTunerPlugIn& host, const TLoopApplyStep& step, int* busyCounter)
{
  TWave* wave = host.GetDocument();
  if (!wave || !host.HasCurrentLoop())
    return false;
  host.HostRequest(ELoopTunerRequest::ltrUnprocessed, 1);
  TLoopProcessContext context;
  context.Init(host);
  host.Ask(ELoopTunerRequest::ltrProgressBegin, &context.progress);
  bool done = false;
  // A failure is dropped without a message: the undo step put the file back.
  (void)ResultOf(QString(), [&] {
    // Declared before the undo scope and so destroyed after it: the counter is still raised while
    // the scope closes, also when that follows a throw.
    TBusy busy(busyCounter);
    TWaveUndoScope undo(*wave, step.captureParts, step.undoName, step.mergeKey, false, true, true);
    step.process(context);
    // False only when the step changed nothing: there is no undo step to
    // record then.
    undo.Commit();
    host.HostRequest(ELoopTunerRequest::ltrUnprocessed, 0);
    // Not reached after a throw, so done stays false; an abort that returns normally has passed
    // through Commit and shows only in this result.
    done = !context.abort;
  });
  host.Ask(ELoopTunerRequest::ltrProgressEnd);
  return done;
}

bool ApplyLoopTweaker(TLoopTunerPlugIn& host, const TLoopTweakerSettings& settings, int* busyCounter)
{
  TLoopApplyStep step;
  step.undoName = LoopEditingUndoName();
  step.captureParts = TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart;
  step.mergeKey = kLoopEditingOperation;
  // Capturing by reference is enough, since RunLoopApply calls process before it returns.
  step.process = [&](TLoopProcessContext& context) {
    if (settings.loopCrossfade)
      context.Crossfade(ELoopCrossfadeMode::kLoopEnd, settings.loopShape, settings.loopLength);
    if (settings.postLoopCrossfade && !context.abort)
      context.Crossfade(ELoopCrossfadeMode::kAfterLoop, settings.postLoopShape, settings.postLoopLength);
  };
  return RunLoopApply(host, step, busyCounter);
}

bool ApplyLoopUniformizer(TLoopTunerPlugIn& host, const TLoopUniformizerSettings& settings, int* busyCounter)
{
  TLoopApplyStep step;
  step.undoName = LoopUniformizerUndoName();
  step.captureParts = TWaveUndoMemento::kAudioPart;
  step.mergeKey = 2;
  step.process = [&](TLoopProcessContext& context) {
    if ((settings.sliceMixing || settings.chorusSmoothing) && context.LoadLoop()) {
      bool smooth = true;
      // Mixing comes before smoothing, which is skipped when the split search aborts or MixSlices
      // fails. Without slice mixing, smooth stays true.
      if (settings.sliceMixing) {
        const int n = context.FindSliceSplits(settings.slices);
        smooth = !context.abort && context.MixSlices(n);
      }
      if (smooth && settings.chorusSmoothing)
        context.SmoothChorus(settings.timbre, settings.chorusing, settings.warmth, settings.stereoExpansion);
      context.StoreLoop();
    }
    if (!context.abort && settings.preCrossfade)
      context.Crossfade(ELoopCrossfadeMode::kBeforeLoop, settings.shape, settings.length);
  };
  return RunLoopApply(host, step, busyCounter);
}
