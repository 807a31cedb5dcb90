#pragma once
// One run of the loudness meta-normalizer over a montage: a background
// rendering that writes nothing and goes over the montage once per stage
// that has something to do, in the order clips, montage output, master
// section output. The clip pass measures every clip after its own
// processing, the montage output pass what the montage delivers, the master
// section pass what comes out of the master section's effects; the gains of
// a finished stage are heard in the following passes before anything in the
// montage changes. The end comes on the main thread through Finished;
// nothing of the montage changes here, whatever the end.
#include "engine/analysis/MetaNormalizer.h"
#include "engine/render/TRenderingOpcodes.h"
#include "foundation/core/TResult.h"

#include <QObject>

#include <memory>

class TMontage;

class TMetaNormalizerRun : public QObject
{
  Q_OBJECT
public:
  ~TMetaNormalizerRun() override;

  // Checks the montage and launches the rendering of the preset's stages
  // (those with nothing to do are left out). The error names why nothing
  // started: an empty montage, no selected clips, a rendering of it already
  // running.
  static TResult<TMetaNormalizerRun*> Start(TMontage& montage, const TMontageMetaNormalizerConfig& preset,
                                            QObject* parent = nullptr);

  // The run's copy of the preset, with the stages that take part active.
  const TMontageMetaNormalizerConfig& Preset() const;
  int PassCount() const;
  // Of all passes, 0 to 1.
  double Progress() const;
  // Stops the rendering; Finished follows with a cancelled result.
  void Cancel();
  bool IsFinished() const { return m_finished; }
  // Once finished: whether the outcome holds (a stopped or failed rendering
  // has none), and what the passes found and decided.
  TStatus Result() const { return m_result; }
  const TMetaNormalizerOutcome& Outcome() const;

signals:
  void Finished();

private:
  struct TState;
  explicit TMetaNormalizerRun(QObject* parent);
  void OnRenderFinished(bool success);

  std::shared_ptr<TState> m_state;
  TRenderJob m_job;
  TStatus m_result;
  bool m_finished = false;
};
