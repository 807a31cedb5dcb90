#pragma once
// The generic tag editor and the tag summary of the metadata layer, which the
// Vorbis-comment formats open from their metadata slot. Both live above the
// codecs; until their answer is installed nothing is edited or described.
// The window id is the one the format library was handed; the answer finds
// its window. Main thread.
#include "foundation/base/THook.h"
#include "foundation/core/TTagStringSet.h"
#include "model/formats/TagTable.h"

#include <QSharedPointer>
#include <QString>

class TContextualVariableSet;

class ITagEditorHook
{
public:
  virtual ~ITagEditorHook() = default;
  // Edits a copy of current in the rows' editor; true when the user
  // confirmed a change, which then is in result. The tool-field names are
  // the format's and not used by the editor.
  virtual bool EditTagStrings(int64_t windowId, const TTagTable& rows, const char* toolName,
                              const char* toolVersion, const TTagStringSet<char16_t>& current,
                              TTagStringSet<char16_t>& result,
                              const QSharedPointer<TContextualVariableSet>& context)
  {
    return false;
  }
  // Appends the summary lines of the tags to text; true when there was one.
  virtual bool DescribeTagStrings(const TTagTable& rows, const TTagStringSet<char16_t>& tags, QString& text)
  {
    return false;
  }
  // The variable context of the id's window when it is a format dialog with
  // its own, else none.
  virtual QSharedPointer<TContextualVariableSet> WindowVariableContext(int64_t windowId) { return {}; }
};
extern THook<ITagEditorHook> g_tagEditorHook;
