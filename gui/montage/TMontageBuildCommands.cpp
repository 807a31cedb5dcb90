#include "gui/montage/TMontageBuildCommands.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TTemplateHelper.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageTemplateChoiceDialog.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TProjectFilesDialog.h"
#include "model/document/TWave.h"
#include "model/montage/MontageFromAudio.h"
#include "model/montage/MontageLifeCycle.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFactory.h"
#include "model/montage/TMontageFile.h"

#include <QCoreApplication>

namespace {

// The audio files open in the edit area (not those only clips play).
QList<TDocument*> OpenAudioFiles()
{
  QList<TDocument*> documents;
  TDocManager::Instance().ForEachDocument([&documents](TDocument* document) {
    if (qobject_cast<TWave*>(document) && !document->GetViews().isEmpty())
      documents << document;
  });
  return documents;
}

// The new montage goes into the project in a tab of its own; false when
// the project did not take it (it is then deleted).
bool ShowInProject(std::unique_ptr<TMontage> montage)
{
  if (!TProject::Instance().InsertDoc(montage.get(), TDocManager::kVisible, TFilePlacement::DefaultValid(),
                                      1))
    return false;
  montage.release(); // the project's now
  return true;
}

// A montage of the user's own, made from this one: everything (mode 2) or
// the set-up alone.
void ShowSibling(const TMontage& source, int mode)
{
  std::unique_ptr<TMontage> montage = CreateSibling(source, mode);
  montage->Flags().userDocument = true;
  montage->SetFocusedTrack(0);
  // A duplicate holds clips that no file keeps yet: closing it asks; an
  // empty copy has nothing to lose.
  if (mode == 2)
    montage->MarkChangedOutsideUndo();
  else
    montage->MarkUnchanged();
  // A montage the project does not take is deleted with it, and has nothing to tell.
  (void)ShowInProject(std::move(montage));
}

// The montage the user starts from when there are montage templates: none
// for a new one, the template's (read without a file name) when one is
// chosen; cancelled when the user cancels the question.
TResult<std::unique_ptr<TMontage>> AskForTemplate(QWidget* parent)
{
  const TTemplateHelper templates(MontageDocumentFactory());
  if (!templates.Factory() || templates.TemplateNames().isEmpty())
    return std::unique_ptr<TMontage>();
  TMontageTemplateChoiceDialog question(parent, templates);
  if (RunModalDialog(question) != QDialog::Accepted)
    return TError::Cancelled();
  const TFileName chosen = question.ChosenTemplate();
  if (chosen.IsEmpty())
    return std::unique_ptr<TMontage>();
  TMontageReadOptions options;
  options.openMode = kOpenWithoutFile;
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(chosen, options);
  if (read) {
    read.Value()->Flags().loaded = true;
    read.Value()->Flags().userDocument = true;
  }
  return read;
}

} // namespace

void TMontageBuildCommands::_ActCreateAudioMontageFromOpenWaves(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  const QList<TDocument*> open = OpenAudioFiles();
  if (open.isEmpty()) {
    AutoCloseMessage_Info(QCoreApplication::translate("AudioMontage", "There is no opened audio file."),
                          2000);
    return;
  }
  TProjectFilesDialog dialog(&View(), open);
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.Chosen().isEmpty())
    return;
  QList<TWave*> documents;
  for (TDocument* document : dialog.Chosen())
    documents << qobject_cast<TWave*>(document);
  TResult<std::unique_ptr<TMontage>> start = AskForTemplate(&View());
  if (!start) {
    if (!start.Error().IsSilent())
      ShowError(start.Error());
    return;
  }
  TResult<std::unique_ptr<TMontage>> made =
      CreateMontageFromAudioDocuments(documents, std::move(start).Value());
  ShowWarnings(made.Warnings());
  if (!made) {
    ShowError(made.Error());
    return;
  }
  // A montage the project does not take is deleted with it, and has nothing to tell.
  (void)ShowInProject(std::move(made).Value());
}

void TMontageBuildCommands::_ActCloneMontage(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  ShowSibling(Montage(), 2);
}

void TMontageBuildCommands::_ActMontageEmptyCopy(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  ShowSibling(Montage(), 0);
}
