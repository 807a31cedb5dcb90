/*
 * Connects the codec layer's tag hook with the dialogs: window ids become widgets, and the work
 * goes to RunTagStringDialog and TagStringSetSummary. The tool name and version passed to
 * EditTagStrings are not used.
 */
#include "gui/formatdialogs/TTagEditorAnswer.h"

#include "gui/formatdialogs/FormatLibraryWindow.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/formatdialogs/TTagStringDialog.h"
#include "model/metadata/tags/TagStringEditing.h"

bool TTagEditorAnswer::EditTagStrings(int64_t windowId, const TTagTable& rows, const char*, const char*,
                                      const TTagStringSet<char16_t>& current, TTagStringSet<char16_t>& result,
                                      const QSharedPointer<TContextualVariableSet>& context)
{
  // True means accepted and changed; an OK without a change comes back as false.
  return RunTagStringDialog(FormatLibraryWindow(windowId), rows, current, result, context);
}

bool TTagEditorAnswer::DescribeTagStrings(const TTagTable& rows, const TTagStringSet<char16_t>& tags,
                                          QString& text)
{
  return TagStringSetSummary(rows, tags, text);
}

QSharedPointer<TContextualVariableSet> TTagEditorAnswer::WindowVariableContext(int64_t windowId)
{
  // A missing window or one of another type fails the cast, and the caller gets a null pointer.
  if (auto* dialog = qobject_cast<TAudioFileFormatDialog*>(FormatLibraryWindow(windowId)))
    return dialog->ContextData();
  return {};
}
