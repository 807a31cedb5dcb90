#include "engine/montage/MontageCdImageRender.h"

#include "engine/montage/MontageRenderStart.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/render/TRenderOptions.h"
#include "model/cd/MontageCueSheet.h"
#include "model/file/EAudioFileType.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

namespace {

constexpr int kImageBits = 16;
constexpr qint64 kQueueEndMs = 10000;

TRenderOptions ImageOptions(const TCdImageRenderRequest& request, const QFileInfo& image)
{
  TRenderOptions options;
  options.single.ResetToType(kFileTypeWave);
  options.single.RefreshFormatInfo();
  options.single.SetKeepBits(false);
  options.single.SetBits(kImageBits);
  options.single.SetKeepRate(false);
  options.single.SetSampleRate(request.sampleRate);
  options.scope = kRenderWhole;
  options.useSpecifiedFile = true;
  options.folder = TFileName(image.absolutePath());
  options.fileTitle = image.completeBaseName();
  options.openResult = false;
  options.reopenCueSheet = false;
  options.ignoreEcho = false;
  options.copyMarkers = false;
  options.skipMutes = false;
  options.burnAudioCd = false;
  options.writeCueSheet = true;
  options.makePeakFile = false;
  options.skipMasterSection = request.bypassMasterSection;
  options.bypassMasterSectionOnResult = true;
  return options;
}

// Runs the main thread's events until the job ended: the queue hands its
// files to the main thread and waits for it.
bool RunUntilFinished(const TRenderJob& job)
{
  while (!job->IsFinished()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(2);
  }
  return true;
}

void RemoveFiles(const QStringList& paths)
{
  for (const QString& path : paths)
    QFile::remove(path);
}

} // namespace

TResult<std::unique_ptr<TMontage>> RenderMontageForCdImage(TMontage& montage,
                                                           const TCdImageRenderRequest& request,
                                                           TFileNameList& temporaryFiles)
{
  const QDir folder(request.folder.IsEmpty() ? QDir::tempPath() : request.folder.qString());
  if (!folder.exists())
    return TError{QCoreApplication::translate("Cd", "The folder for the CD image does not exist.%1")
                      .arg(QStringLiteral("\n\n") + folder.absolutePath())};
  // A name of its own that neither the image nor its cue sheet has yet.
  QFileInfo image;
  QString sheet;
  do {
    const QString stem =
        QStringLiteral("CdImage-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    image = QFileInfo(folder.filePath(stem + QStringLiteral(".wav")));
    sheet = folder.filePath(stem + QStringLiteral(".cue"));
  } while (image.exists() || QFileInfo::exists(sheet));

  // The checks' texts tell the caller why nothing was rendered; no question
  // is asked.
  TRenderRequest render;
  TResult<TRenderJob> started = RenderMontage(render, montage, ImageOptions(request, image));
  if (!started)
    return std::move(started).Error();
  const TRenderJob job = started.Value();
  const bool waited = request.waitForEnd ? request.waitForEnd(job) : RunUntilFinished(job);
  if (!waited)
    job->cancelled = true;
  (void)RunUntilFinished(job); // the stopped queue removes what it wrote before it ends
  // Its readers go with the queue: a copy of a montage that the caller made
  // for the writing may be deleted as soon as this returns.
  if (TAudioEngine* engine = GetAudioEngine())
    engine->WaitAudioQueueAlmostKilled(job->queueId);
  // The montage is free again once its queue has gone.
  QElapsedTimer clock;
  clock.start();
  while (montage.IsBeingProcessed() && clock.elapsed() < kQueueEndMs) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(2);
  }
  const TStatus result = job->Result();
  // A rendering cut short would put a partial image on the disc.
  if (!waited || !result || !QFileInfo::exists(image.filePath()) || !QFileInfo::exists(sheet)) {
    RemoveFiles({image.filePath(), sheet});
    if (!waited)
      return TError::Cancelled();
    return result ? TError{} : result.Error();
  }
  temporaryFiles << TFileName(image.filePath()) << TFileName(sheet);
  return MontageFromCueSheet(TFileName(sheet), ECdImportMode::kStandard);
}
