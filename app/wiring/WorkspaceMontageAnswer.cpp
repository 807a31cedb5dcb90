/*
 * Passes files on to a montage through one static object, which g_workspaceMontage points to
 * between the install and remove calls.
 */
#include "app/wiring/WorkspaceMontageAnswer.h"

#include "foundation/core/TFileNameList.h"
#include "gui/montage/LaterFileInsertion.h"
#include "gui/workspace/WorkspaceMontage.h"
#include "model/montage/TMontage.h"

namespace {

class TWorkspaceMontageAnswer : public IWorkspaceMontage
{
public:
  void AddFiles(TDocument* document, const QList<TFileName>& files) override
  {
    auto* montage = qobject_cast<TMontage*>(document);
    // The cast gives null for a null document or one that is not a montage; such a request is
    // dropped, as is an empty list.
    if (!montage || files.isEmpty())
      return;
    TFileNameList names;
    for (const TFileName& file : files)
      names << file;
    // After the command has brought the montage's view back: at its cursor
    // on its focused track.
    AddFilesToMontageLater(*montage, names, montage->GetCursor(), -1, montage->GetRippleMode(), false, false);
  }
};

TWorkspaceMontageAnswer g_answer;

} // namespace

void InstallWorkspaceMontageAnswers()
{
  g_workspaceMontage.Install(&g_answer);
}

void RemoveWorkspaceMontageAnswers()
{
  g_workspaceMontage.Install(nullptr);
}
