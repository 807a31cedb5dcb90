// Commands bound to one file: the recent-file entries of each document kind
// open their file through them.
#include "foundation/core/TFileName.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QFileInfo>

namespace {

const char kSpecifiedFileProperty[] = "_zid_SpecifiedFile";

// The file the triggering passed, else the one the command carries.
QString SpecifiedFileOf(const TActionRegistry* registry)
{
  if (!registry)
    return {};
  const QVariant data = registry->CurrentTriggerData();
  if (data.canConvert<QString>() && !data.toString().isEmpty())
    return data.toString();
  const TAction* action = registry->CurrentlyExecutedAction();
  return action ? action->property(kSpecifiedFileProperty).toString() : QString();
}

} // namespace

bool TMainWorkspace::OpenSpecifiedFile(const QString& file, int docType)
{
  // Only an existing local file, named in full, opens; the kind's factory opens it.
  const QFileInfo info(file);
  TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(docType);
  if (file.isEmpty() || !info.isAbsolute() || !info.isFile() || !factory)
    return false;
  const TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(
      factory, TFileName(info.absoluteFilePath()), nullptr, TDocManager::kVisible, false, 1, nullptr,
      TFilePlacement::DefaultValid());
  if (!opened)
    ShowError(opened.Error());
  return opened.IsOk();
}

void TMainWorkspace::_ActOpenSpecifiedWave(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenSpecifiedFile(SpecifiedFileOf(r), 1);
}

void TMainWorkspace::_ActOpenSpecifiedMontage(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenSpecifiedFile(SpecifiedFileOf(r), 2);
}

void TMainWorkspace::_ActOpenSpecifiedPodcast(const TActionRegistry* r)
{
  if (!r || r->IsExecuteContext(true))
    OpenSpecifiedFile(SpecifiedFileOf(r), 32);
}
