#include "gui/formatdialogs/TagEditorAnswer.h"

#include "gui/formatdialogs/FormatLibraryWindow.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/formatdialogs/TTagStringDialog.h"

bool EditTagsInDialog(TTagEditRequest& request)
{
  QSharedPointer<TContextualVariableSet> context = FormatDialogVariableContext(request.windowId);
  if (!context)
    context = request.context;
  return RunTagStringDialog(FormatLibraryWindow(request.windowId), request.rows, request.current,
                            request.result, context);
}

QSharedPointer<TContextualVariableSet> FormatDialogVariableContext(int64_t windowId)
{
  if (auto* dialog = qobject_cast<TAudioFileFormatDialog*>(FormatLibraryWindow(windowId)))
    return dialog->ContextData();
  return {};
}
