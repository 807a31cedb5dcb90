#include "gui/analysis/MontageMetaNormalizerCommand.h"

#include "engine/analysis/MetaNormalizer.h"
#include "engine/analysis/TMetaNormalizerRun.h"
#include "engine/master/TMasterSection.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/analysis/TMontageMetaNormalizerDialog.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TProgressDialog.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kProgressIntervalMs = 100;

QString Tr(const char* text)
{
  return QCoreApplication::translate("MetaNormalizer", text);
}

// The progress of the passes while they run, with a Stop that cancels them;
// it appears once the run has lasted a moment and goes with the run.
void FollowWithProgress(QWidget* parent, TMetaNormalizerRun& run, const QString& title)
{
  auto* progress = new TProgressDialog(parent, Tr("Loudness Meta Normalizer"));
  progress->setObjectName(QStringLiteral("MetaNormalizerProgress"));
  progress->SetText(0, title);
  progress->SetStopButton();
  QObject::connect(progress, &TProgressDialog::SignalStopPressed, &run, &TMetaNormalizerRun::Cancel);
  // The window goes later than the run: until then it asks nothing of it.
  QPointer<TMetaNormalizerRun> guarded(&run);
  QObject::connect(&run, &QObject::destroyed, progress, [progress] {
    progress->hide();
    progress->deleteLater();
  });
  auto* ticks = new QTimer(progress);
  QObject::connect(ticks, &QTimer::timeout, progress, [progress, guarded] {
    if (!guarded)
      return;
    const int passes = guarded->PassCount();
    const double done = guarded->Progress();
    progress->SetText(1, Tr("Pass %1 of %2").arg(std::min(passes, int(done * passes) + 1)).arg(passes));
    progress->SetProgress(int(std::lround(done * 100)));
  });
  ticks->start(kProgressIntervalMs);
  QTimer::singleShot(TProgressDialog::kDefaultShowDelayMs, progress, [progress, guarded] {
    if (guarded && !guarded->IsFinished())
      progress->show();
  });
}

// The end of a run on the main thread: the gains applied (unless only
// tested), the report shown, a test run's dialog opened again.
void FinishRun(QWidget* parent, TMontage& montage, const TMetaNormalizerRun& run)
{
  const TStatus result = run.Result();
  if (!result) {
    // A stopped run changes nothing.
    if (!result.Error().IsSilent())
      StopMessage(result.Error().text);
    return;
  }
  const TMontageMetaNormalizerConfig& preset = run.Preset();
  const TMetaNormalizerOutcome& outcome = run.Outcome();
  if (!preset.testOnly) {
    // Refused, nothing of the normalisation is applied, the master gain neither.
    const TSubmitResult applied = ApplyMetaNormalizerGains(montage, outcome);
    if (!applied) {
      ShowError(applied.Error());
      return;
    }
    // Outside the montage's history: the master section is no part of it.
    TMasterSection* master = TMasterSection::Global();
    if (master && outcome.masterGain > 0)
      master->SetAllChannelGains(float(outcome.masterGain));
  }
  QWidget* log = nullptr;
  if (preset.showLog) {
    log = NewMetaNormalizerLogWindow(parent, montage.GetTitle(), outcome.report.join(QStringLiteral("<br>")));
    if (!preset.testOnly)
      log->show();
  }
  if (preset.testOnly) {
    // After this end has returned, as the user would start it again.
    QPointer<TMontage> again(&montage);
    QPointer<QWidget> parentWindow(parent), report(log);
    QTimer::singleShot(0, [again, parentWindow, report] {
      if (again)
        RunMontageMetaNormalizer(parentWindow, *again, report);
    });
  }
}

} // namespace

QWidget* NewMetaNormalizerLogWindow(QWidget* parent, const QString& montageTitle, const QString& html)
{
  auto* log = new QTextBrowser(parent);
  log->setWindowFlags(Qt::Window);
  log->setAttribute(Qt::WA_DeleteOnClose);
  log->setObjectName(QStringLiteral("MetaNormalizerLog"));
  log->setWindowTitle(montageTitle + QStringLiteral(" - ") + Tr("Loudness Meta-Normalizer Result"));
  log->setHtml(html);
  log->resize(1200, 600);
  return log;
}

void RunMontageMetaNormalizer(QWidget* parent, TMontage& montage, QWidget* logWindow)
{
  TMontageMetaNormalizerConfig preset;
  {
    TMontageMetaNormalizerDialog dialog(parent, montage, logWindow);
    if (RunModalDialog(dialog) != QDialog::Accepted)
      return;
    preset = dialog.Preset();
  }
  // The run goes with the montage; its end comes back here.
  TResult<TMetaNormalizerRun*> started = TMetaNormalizerRun::Start(montage, preset, &montage);
  if (!started) {
    if (!started.Error().IsSilent())
      StopMessage(started.Error().text);
    return;
  }
  TMetaNormalizerRun* run = started.Value();
  FollowWithProgress(parent, *run, montage.GetTitle());
  QPointer<QWidget> parentWindow(parent);
  QObject::connect(run, &TMetaNormalizerRun::Finished, &montage, [parentWindow, &montage, run] {
    run->deleteLater();
    FinishRun(parentWindow, montage, *run);
  });
}
