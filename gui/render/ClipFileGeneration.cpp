#include "gui/render/ClipFileGeneration.h"

#include "engine/montage/ClipFileReplacement.h"
#include "engine/montage/MontageRenderStart.h"
#include "engine/render/TAudioQueueController.h"
#include "engine/render/TRenderOptions.h"
#include "foundation/core/TOperation.h"
#include "foundation/core/TOverwritePolicy.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/InputDialogs.h"
#include "gui/appkit/TProgressDialog.h"
#include "model/file/OutputFileNames.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cmath>

namespace {

const TOperation::TTemplate kResetClips("TOp_ResetClips", 8, QT_TRANSLATE_NOOP("TOperation", "Reset clips"));

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// The clip's name as a file title, unique among those taken (" 2", " 3"...).
QString ClipFileTitle(const TClip& clip, QSet<QString>& taken)
{
  QString base = TFileName::MakeGoodElementFormat(clip.GetDisplayName(0).trimmed());
  if (base.isEmpty())
    base = Tr("Clip");
  QString title = base;
  for (int n = 2; taken.contains(title.toLower()); ++n)
    title = QStringLiteral("%1 %2").arg(base).arg(n);
  taken.insert(title.toLower());
  return title;
}

// The folder of the first clip's file, else the montage's data folder.
QString ProposedFolder(const TMontage& montage, const TClip& clip)
{
  const QString own = clip.GetMediaReference().GetFileName().GetPath();
  if (!own.isEmpty())
    return own;
  const QString data = montage.GetProperties().dataFolder.qString();
  const QString montageFolder = montage.GetFileName().GetPath();
  return QDir::isAbsolutePath(data) || montageFolder.isEmpty() ? data : QDir(montageFolder).filePath(data);
}

struct TClipWork
{
  TClip* clip;
  TRenderJob job;
};

// Runs the job behind the progress window; false when stopped or failed.
bool RunWithProgress(const TRenderJob& job)
{
  TProgressDialog progress(QApplication::activeWindow(), Tr("Generating Audio File"));
  progress.SetSimpleCase(TProgressDialog::kDefaultShowDelayMs, job->title);
  progress.SetStopButton();
  const bool stopped = progress.ExecuteOnTrigger(50, [&] {
    if (job->controller)
      progress.SetProgress(int(std::lround(job->controller->GetProgress() * 100)));
    return job->IsFinished();
  });
  if (stopped && !job->IsFinished()) {
    job->cancelled.store(true);
    // The second wait only lets the stopped job end; whether it is stopped again changes nothing.
    (void)progress.ExecuteOnTrigger(50, [&] { return job->IsFinished(); });
  }
  return !stopped && job->Result().IsOk();
}

} // namespace

int GenerateClipFiles(TMontage& montage, const TRenderOptions& settings)
{
  QList<TClip*> clips;
  montage.Selection().GetSelectedClips(clips, -1);
  if (clips.isEmpty()) {
    ExclamMessage(Tr("This operation requires at least one selected clip."));
    return 0;
  }
  TRenderOptions options = settings;
  options.scope = kRenderClip;
  options.useSpecifiedFile = true;
  options.inPlace = false;
  if (options.folder.IsEmpty()) {
    const QString folder =
        AskForFolder(QApplication::activeWindow(), Tr("Folder"), ProposedFolder(montage, *clips.front()));
    if (folder.isEmpty())
      return 0;
    options.folder = TFileName(folder);
  }
  // Every clip's names first: the user confirms all the files at once.
  std::vector<TClipWork> work;
  QSet<QString> taken;
  QStringList files;
  TFileNameList allNames;
  TOverwritePolicy policy;
  for (TClip* clip : clips) {
    options.fileTitle = ClipFileTitle(*clip, taken);
    TRenderRequest request;
    request.overwritePolicy = &policy;
    TResult<TRenderJob> job = PrepareMontageRender(request, montage, options, clip);
    if (!job) {
      if (!job.Error().IsSilent())
        StopMessage(job.Error().text);
      return 0;
    }
    for (const auto& pass : job.Value()->fileNames)
      for (const TFileName& name : pass) {
        files << name.qString();
        allNames << name;
      }
    work.push_back({clip, job.Value()});
  }
  // The naming scheme may make the titles of two clips one name: the second
  // would replace the first. Each clip's files are checked on their own
  // above, existing files included; here only names given twice refuse.
  TOverwritePolicy collecting(TOverwritePolicy::kCollect);
  if (TStatus distinct = CheckOutputFileNames(collecting, allNames); !distinct) {
    StopMessage(distinct.Error().text);
    return 0;
  }
  if (!ContinueCancel(Tr("The following files are going to be created:") + QStringLiteral("\n\n") +
                      files.join(QLatin1Char('\n'))))
    return 0;
  // Replacing: every clip plays the file made from it, as one step. The
  // clip's envelopes are in the file unless the rendering bypassed them.
  if (options.replaceClips)
    montage.StartMacroRecording(kResetClips);
  bool replaced = true;
  int rendered = 0;
  for (const TClipWork& each : work) {
    // Each clip renders as the montage's rendering does: from a copy of it
    // unless its plug-ins are bypassed.
    TRenderRequest request;
    if (TStatus launched =
            StartMontageRender(request, montage, each.job, options, each.clip, !options.bypassMontagePlugins);
        !launched) {
      if (!launched.Error().IsSilent())
        StopMessage(launched.Error().text);
      break;
    }
    if (!RunWithProgress(each.job)) {
      const TStatus result = each.job->Result();
      if (!result && !result.Error().IsSilent())
        StopMessage(result.Error().text);
      break;
    }
    ++rendered;
    const TFileNameList written = each.job->WrittenNames();
    if (options.replaceClips && !written.isEmpty())
      if (TStatus reset = ResetClip(montage, *each.clip, written.front(), options.bypassEnvelopes); !reset) {
        // The replacement is all of the clips or none: the others are taken back.
        ShowError(reset.Error());
        replaced = false;
        break;
      }
  }
  if (options.replaceClips)
    montage.ValidateMacroRecording(replaced);
  return rendered;
}
