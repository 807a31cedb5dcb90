#include "gui/formatdialogs/TTagEditorAnswer.h"

#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "model/metadata/tags/TagStringEditing.h"

bool TTagEditorAnswer::EditTagStrings(QWidget* parent, const TTagTable& rows, const char*, const char*,
                                      const TTagStringSet<char16_t>& current, TTagStringSet<char16_t>& result,
                                      const QSharedPointer<TContextualVariableSet>& context)
{
  return RunTagStringDialog(parent, rows, current, result, context);
}

bool TTagEditorAnswer::DescribeTagStrings(const TTagTable& rows, const TTagStringSet<char16_t>& tags,
                                          QString& text)
{
  return TagStringSetSummary(rows, tags, text);
}

QSharedPointer<TContextualVariableSet> TTagEditorAnswer::WindowVariableContext(QWidget* window)
{
  if (auto* dialog = qobject_cast<TAudioFileFormatDialog*>(window))
    return dialog->ContextData();
  return {};
}
