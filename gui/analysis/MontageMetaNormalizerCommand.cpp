#include "gui/analysis/MontageMetaNormalizerCommand.h"

#include "engine/analysis/MetaNormalizer.h"
#include "engine/master/TMasterSection.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedProgress.h"
#include "gui/analysis/TMontageMetaNormalizerDialog.h"
#include "gui/appkit/ModalRunner.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>

namespace {

constexpr qint64 kProgressSteps = 1000;

bool ReportProgress(void* user, qint64, qint64, double fraction)
{
  auto& progress = *static_cast<TScopedProgress*>(user);
  progress.Report(qint64(fraction * kProgressSteps), 1);
  return !progress.IsCancelled();
}

QString Tr(const char* text)
{
  return QCoreApplication::translate("MetaNormalizer", text);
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
  TMasterSection* master = TMasterSection::Global();
  TMetaNormalizerOutcome outcome;
  TStatus measured;
  {
    TScopedProgress progress(kProgressSteps, Tr("Loudness Meta Normalizer"));
    measured = MeasureMetaNormalizer(montage, preset, master ? master->MaxChannelGain() : 1.0, outcome,
                                     &ReportProgress, &progress);
  }
  if (!measured) {
    if (!measured.Error().IsSilent())
      StopMessage(measured.Error().text);
    return;
  }
  if (!preset.testOnly) {
    ApplyMetaNormalizerGains(montage, outcome);
    // Outside the montage's history: the master section is no part of it.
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
    // After this command has returned, as the user would start it again.
    QPointer<TMontage> again(&montage);
    QPointer<QWidget> parentWindow(parent), report(log);
    QTimer::singleShot(0, [again, parentWindow, report] {
      if (again)
        RunMontageMetaNormalizer(parentWindow, *again, report);
    });
  }
}
