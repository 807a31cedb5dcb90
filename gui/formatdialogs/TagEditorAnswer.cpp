/*
 * Turns a request's window id into the window an editor opens over and the variable context found
 * there, then returns the editor's own answer to the caller.
 */
#include "gui/formatdialogs/TagEditorAnswer.h"

#include "gui/formatdialogs/FormatLibraryWindow.h"
#include "gui/formatdialogs/MetaDataEditorHook.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/formatdialogs/TTagStringDialog.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/TAudioFileFormatConfig.h"

bool EditTagsInDialog(TTagEditRequest& request)
{
  QSharedPointer<TContextualVariableSet> context = FormatDialogVariableContext(request.windowId);
  if (!context)
    context = request.context;
  return RunTagStringDialog(FormatLibraryWindow(request.windowId), request.rows, request.current,
                            request.result, context);
}

bool EditMetaDataChunksInDialog(TMetaDataChunksRequest& request)
{
  // Tested before the hook is dereferenced below.
  if (!g_metaDataEditor.IsProvided())
    return false;
  // Carries nothing from the request but its file type.
  const TAudioFileFormatConfig preset(TFileTypeInfo(request.fileType, request.fileType));
  TMetaDataProcessOptions options;
  TFileTypeInfo::InitMetaDataOptions(options);
  return g_metaDataEditor->RunMetaDataDialog(FormatLibraryWindow(request.windowId), request.blob, preset,
                                             options, 0, FormatDialogVariableContext(request.windowId));
}

QSharedPointer<TContextualVariableSet> FormatDialogVariableContext(int64_t windowId)
{
  // The cast gives null for a null window as well as for a window of another class. Both end in
  // the empty pointer that sends EditTagsInDialog to the request's own context.
  if (auto* dialog = qobject_cast<TAudioFileFormatDialog*>(FormatLibraryWindow(windowId)))
    return dialog->ContextData();
  return {};
}
