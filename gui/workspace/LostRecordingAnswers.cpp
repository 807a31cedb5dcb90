/*
 * Connects the recovery of cut-off recordings to message boxes and to the opening of documents.
 * Installing hands over the three handlers and then enters the recovery as a start-up step;
 * removing undoes both.
 */
#include "gui/workspace/LostRecordingAnswers.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "model/document/AudioFileDocuments.h"
#include "model/file/TAudioFileLog.h"

#include <QList>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(LogLostRecordings, "Sonmira.LostRecordings")

namespace {

ELostRecordingAnswer AskAboutLostRecording(const TFileName& name, const QString& question)
{
  qCInfo(LogLostRecordings).noquote() << "Offering back" << name.qString();
  return OkCancel(question, {}, true) ? kRecoverRecording : kDiscardRecording;
}

// A result that is no error but has the value 0 also returns false, and then no error is shown.
bool OpenRecoveredTake(const TFileName& name, const TSamplePattern&)
{
  QList<TWave*> documents;
  const TResult<int> opened = OpenAudioFilesAsDocuments({name}, documents, true);
  if (!opened.IsOk()) {
    ShowError(opened.Error());
    return false;
  }
  qCInfo(LogLostRecordings).noquote() << "Recovered" << name.qString();
  return opened.Value() > 0;
}

void ReportUnrecoveredTake(const TError& error)
{
  ShowError(error);
}

} // namespace

void InstallLostRecordingAnswers()
{
  SetLostRecordingHandlers({&AskAboutLostRecording, &OpenRecoveredTake, &ReportUnrecoveredTake});
  WorkspaceStartUpSteps().recoverLostRecordings = &RecoverLostRecordedFiles;
}

void RemoveLostRecordingAnswers()
{
  // The step goes before the handlers, so that start-up cannot run the recovery without them.
  WorkspaceStartUpSteps().recoverLostRecordings = nullptr;
  SetLostRecordingHandlers({});
}
